#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "portal/portal_documents.h"
#include "portal/portal_encoding.h"
#include "support/stored_fuzz_inputs.h"

namespace kombira::portal {
namespace {

// Every saved fuzzer input (and the seeds beside them) goes through the readers of server
// answers without a crash, and what they hand on keeps its promises.
TEST(PortalFuzzInputs, EveryStoredAnswerIsReadSafely) {
  kombira::testing::ForEachStoredFuzzInput(
      "portal_response", [](const std::string&, const std::string& text) {
        const DirectoryLookup lookup = FindReceptor(text, "123");
        if (!lookup.parsed) {
          EXPECT_FALSE(lookup.entry);
        }
        const PostAnswer answer = ReadPostAnswer(text);
        if (!answer.parsed) {
          EXPECT_NE(answer.parse_error, 0);
          EXPECT_EQ(answer.code, "KO");
        }
        const std::string page =
            PortalPageAddress("https://p.example/s", kPortalGameId, answer.file_name);
        EXPECT_EQ(page.find('#'), std::string::npos);
        EXPECT_EQ(page.find("&nombre="), page.rfind('&'));
      });
}

TEST(PortalFuzzInputs, SeedsReadAsIntended) {
  auto read = [](const char* name) {
    std::ifstream in(std::string(KOMBIRA_TEST_DATA_DIR) + "/fuzz/portal_response/" + name,
                     std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  };
  const DirectoryLookup lookup = FindReceptor(read("directory.xml"), "123");
  ASSERT_TRUE(lookup.entry);
  EXPECT_EQ(lookup.entry->url, "http://127.0.0.1:8080/s");
  EXPECT_TRUE(GameEnabled(lookup.entry->enabled_games, kPortalGameId));

  EXPECT_EQ(ReadPostAnswer(read("answer_ok.xml")).file_name, "F1.txt");
  EXPECT_EQ(ReadPostAnswer(read("answer_refused.xml")).description,
            "Receptor bloqueado & c\xC3\xAD"
            "a");
  EXPECT_FALSE(ReadPostAnswer(read("not_xml.html")).parsed);
  // No answer may declare entities, small or growing to gigabytes.
  EXPECT_FALSE(ReadPostAnswer(read("answer_entities.xml")).parsed);
  EXPECT_FALSE(ReadPostAnswer(read("answer_entity_bomb.xml")).parsed);
}

}  // namespace
}  // namespace kombira::portal

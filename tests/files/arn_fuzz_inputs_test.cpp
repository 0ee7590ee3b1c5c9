#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <string>
#include <string_view>
#include <vector>

#include "files/arn_file.h"

namespace kombira::files {
namespace {

const std::string kKey = ArnKey(kDefaultArnKeyWord, "123456");

std::string Hex(std::string_view bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string hex;
  for (char c : bytes) {
    hex += digits[static_cast<uint8_t>(c) >> 4];
    hex += digits[static_cast<uint8_t>(c) & 15];
  }
  return hex;
}

// The fuzzer's reading of an input: its first byte says whether the rest is the file, the
// deciphered stream, or plain fields (one per line) to encipher as the writer does.
std::string FileFor(std::string_view input) {
  if (input.empty()) return {};
  const uint8_t mode = static_cast<uint8_t>(input[0]) % 3;
  input.remove_prefix(1);
  if (mode == 0) return std::string(input);
  if (mode == 1) return Hex(input) + "\r\n";
  std::vector<std::string_view> plain;
  for (std::size_t start = 0;;) {
    const std::size_t end = input.find('\n', start);
    plain.push_back(input.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  const std::string r(plain[0]);
  std::string stream;
  for (std::size_t f = 0; f < plain.size(); ++f) {
    if (f > 0) stream += "12345";
    stream += ArnCipher(plain[f], f < 3 ? kKey : kKey + r + std::to_string(f - 2));
  }
  return Hex(stream) + "\r\n";
}

TEST(ArnFuzzInputs, EveryStoredInputReadsSafely) {
  const QDir folder(QString(KOMBIRA_TEST_DATA_DIR) + "/fuzz/arn_file");
  const QStringList names = folder.entryList(QDir::Files);
  ASSERT_FALSE(names.isEmpty());
  for (const QString& name : names) {
    SCOPED_TRACE(name.toStdString());
    QFile file(folder.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const std::string text =
        FileFor(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    int messages = 0;
    workflow::BetsReadUi ui;
    ui.show_message = [&messages](const std::string&, workflow::MessageKind) { ++messages; };
    core::BetMatrix store;
    core::Tallies tallies;
    const int32_t count = ReadArnText(kKey, text, store, tallies, ui);
    ASSERT_LE(count, store.RowCount());
    if (count == 0) {
      EXPECT_EQ(messages, 1);
    }
    // The seeds show that each way of reading an input reaches the bets.
    if (name.startsWith("three_bets")) {
      EXPECT_EQ(count, 3);
    }
    for (int32_t r = 1; r <= count; ++r) {
      const uint8_t* bet = store.Row(r);
      for (int c = 1; c < 5; ++c) ASSERT_GT(bet[c], bet[c - 1]);
      ASSERT_GE(bet[0], 1);
      ASSERT_LE(bet[4], 50);
    }
  }
}

}  // namespace
}  // namespace kombira::files

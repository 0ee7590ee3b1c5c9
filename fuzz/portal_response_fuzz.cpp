// Whatever the maker's server or a portal sends back goes through these readers.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "portal/portal_documents.h"
#include "portal/portal_encoding.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (std::string_view code : {"123", "1"}) {
    const kombira::portal::DirectoryLookup lookup = kombira::portal::FindReceptor(text, code);
    if (lookup.entry) {
      kombira::portal::GameEnabled(lookup.entry->enabled_games, kombira::portal::kPortalGameId);
      if (kombira::portal::IsAcceptablePortalUrl(lookup.entry->url)) {
        kombira::portal::PortalPageAddress(lookup.entry->url, kombira::portal::kPortalGameId, "F");
      }
    }
  }
  const kombira::portal::PostAnswer answer = kombira::portal::ReadPostAnswer(text);
  kombira::portal::PortalPageAddress("https://p.example/s", kombira::portal::kPortalGameId,
                                     answer.file_name);
  kombira::portal::IsAcceptablePortalUrl(text);
  kombira::portal::GameEnabled(text, kombira::portal::kPortalGameId);
  return 0;
}

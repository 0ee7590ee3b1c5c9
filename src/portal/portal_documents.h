#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kombira::portal {

// The directory lives at this path on the maker's server.
inline constexpr std::string_view kPortalDirectoryPath = "/xml/registrosportal.xml";

// One shop of the directory: <anything><anything><RECEPTOR numero=".." url=".."
// juegosactivados="a,b,c" .../></anything></anything>.
struct ReceptorEntry {
  std::string url;
  std::string enabled_games;
};

struct DirectoryLookup {
  bool parsed = false;                 // false: the answer is not an XML document
  std::optional<ReceptorEntry> entry;  // the first RECEPTOR whose numero is the receptor code
};

// Reads the directory document. The receptor number is compared as text, so "00123" is not
// 123; a receptor code that is not a positive decimal below 1,000,000 matches nothing (an empty
// code must not match a RECEPTOR without numero).
DirectoryLookup FindReceptor(std::string_view document, std::string_view receptor_code);

// True when one comma-separated item equals the game id, both upper-cased, items untrimmed.
bool GameEnabled(std::string_view enabled_games, std::string_view game_id);

// The portal's answer to the post: <anything><anything><ESTADO codigo=".." descripcion=".."/>
// <FICHERO nombre=".."/></anything></anything>.
struct PostAnswer {
  bool parsed = false;
  int parse_error = 0;      // the XML reader's error number when not parsed
  std::string code = "KO";  // ESTADO codigo; "KO" when there is no ESTADO
  std::string description;  // ESTADO descripcion
  std::string file_name;    // FICHERO nombre
};

PostAnswer ReadPostAnswer(std::string_view document);

// A positive integer below 1,000,000 written in decimal without leading zeros.
bool IsValidReceptorCode(std::string_view code);

// The server setting and the portal address taken from the directory are used only when they are
// absolute http or https addresses with a host and no user name, query or fragment: anything else
// (file:, data:, a "#" that would swallow the page's fields) would change what the request does.
bool IsAcceptablePortalUrl(std::string_view url);

// The directory address on a server given as "scheme://host[:port]" (a trailing "/" is dropped).
std::string DirectoryUrl(std::string_view server_address);

// The portal page of the posted bets: url?juego=..&origen=..&nombre=.. with the file name
// percent-encoded, so that whatever the portal answers stays one field's value.
std::string PortalPageAddress(std::string_view portal_url, std::string_view game_id,
                              std::string_view file_name);

}  // namespace kombira::portal

#pragma once

#include <string>
#include <string_view>

namespace kombira::files {

// Text files as spreadsheets and results sites save them, read as UTF-8: a UTF-8 byte order mark
// is dropped, UTF-16 with its mark (little or big endian, a spreadsheet's "Unicode text") is
// converted, and bytes that are not UTF-8 are read as Windows-1252 (Latin-1 with the euro sign
// and typographic quotes). Returns `bytes` itself when it already is UTF-8, otherwise the text
// converted into `storage`.
std::string_view TextAsUtf8(std::string_view bytes, std::string& storage);

// True when `text` is well-formed UTF-8.
bool IsUtf8(std::string_view text);

}  // namespace kombira::files

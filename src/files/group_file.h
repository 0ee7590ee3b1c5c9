#pragma once

#include <QByteArray>
#include <string>

#include "core/universe.h"
#include "files/file_result.h"
#include "filters/filter_set.h"
#include "platform/prompter.h"

namespace kombira::files {

// The path a save dialog's choice is written to: an extension of at most five characters of the
// file name (a dot after the last "\" or "/") is dropped, then `extension` is added. So mine.txt
// becomes mine.xml and C:\d.xy\ab becomes C:\d.xy\ab.xml.
std::string ReplaceShortExtension(const std::string& path, const std::string& extension);

// Empties a group: no file name, no bets, bounds 0, every hit range 0-5.
void ClearBetGroup(filters::BetGroup& group);

// Loads a group's bets from a text file, one bet per line as "0102030405" (read by character
// pairs, at most 12,000 lines). Success sets the count, the bounds 0 and count, every hit range
// 0-5 and the file name, and gives the "loaded" warning; a line that cannot be read empties the
// group's bets and file name and gives kSomeBetsNotLoaded. The caller turns the filter on.
FileResult LoadBetGroupText(const std::string& path, filters::BetGroup& group,
                            core::UiLanguage language);

// Writes group `group_number` as a group file to the path chosen in the dialog (".xml" forced).
// `shown_file_name` is the file name box: the group element is written only when it is not
// blank. `filter_active` is filter 11's flag. A group without bets gives kNoFileLoaded.
FileResult SaveBetGroupXml(const std::string& chosen_path, const filters::BetGroup& group,
                           int group_number, const std::string& shown_file_name, bool filter_active,
                           core::UiLanguage language);

// Reads a group file into `group` (the current group, whatever number the file names). The group
// is cleared first; the number of bets is never above the highest bet number read, and a bet
// number outside 1..12,000 refuses the file. The caller shows the group and turns the filter on.
FileResult OpenBetGroupXml(const std::string& path, filters::BetGroup& group,
                           core::UiLanguage language);

// The same over a document already in memory; `path` only names it in the messages.
FileResult ReadBetGroupDocument(const QByteArray& document, filters::BetGroup& group,
                                core::UiLanguage language, const std::string& path = {});

// "Se han cargado N Apuestas (máximo 12000)".
std::string GroupLoadedText(int32_t count, core::UiLanguage language);

}  // namespace kombira::files

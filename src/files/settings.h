#pragma once

#include <QLocale>
#include <functional>
#include <optional>
#include <string>

#include "core/universe.h"
#include "files/arn_file.h"
#include "files/file_lock.h"
#include "files/file_result.h"
#include "workflow/working_state.h"

namespace kombira::files {

inline constexpr char kSettingsFileName[] = "KOMBIRA_CONFIG.txt";
inline constexpr double kDefaultBetPrice = 2.5;
// The file gives back prices above 0 and up to this; the price dialog accepts up to kMaxBetPrice.
inline constexpr double kMaxStoredBetPrice = 10.0;
inline constexpr double kMaxBetPrice = 30.0;
// The maker's server that holds the portal directory ("scheme://host[:port]"). Certificates are
// always checked.
inline constexpr char kDefaultPortalServer[] = "https://www.kombiramax.es";

// The settings file, CR LF line ends:
//   PRECIOAPUESTA=2,5          price in the user's locale (line 1, always)
//   IDIOMA=1                   1 Spanish, 2 English (line 2, always)
//   RECEPTOR=123456            receptor code, empty when none (line 3, always)
//   CLAVEARN=...               ARN key word, only when not the default
//   SERVIDORPORTAL=https://..  portal directory server, only when not the default
// Readers of the first two lines never look further, so the later lines change nothing for
// them. When the key word is written the file is made readable by its owner only.
struct Settings {
  double bet_price = kDefaultBetPrice;
  core::UiLanguage language = core::kSpanish;
  std::string receptor_code;  // canonical decimal 1..999999, or empty
  std::string arn_key_word = kDefaultArnKeyWord;
  std::string portal_server = kDefaultPortalServer;
};

// The settings in a file's text. The first two lines decide price and language: a price line
// first (price above 0, at most 10, with "," or "." as decimal point) and a language line second;
// a missing second line, a line without "=", or a value that is not a number give 2.5 and
// Spanish. Later lines are read by key in any order; a bad value there keeps that default.
Settings ParseSettingsText(const std::string& text);
// The file's text for these settings, the price written in `locale`.
std::string SettingsText(const Settings& settings, const QLocale& locale = QLocale());

// Reads "KOMBIRA_CONFIG.txt" of the program directory; the defaults when it is missing or
// unreadable.
Settings ReadSettingsFile();
// Replaces the file with these settings, under the file's lock. The window ignores a failure
// (the settings stay in memory); the command-line tool, asked to save them, reports it.
FileResult WriteSettingsFile(const Settings& settings);
// The settings file's read-modify-write: under the file's lock (FileLock) reads what the file
// holds now, lets `change` set the keys it means to change and writes the result, so a change
// another program made meanwhile to the other keys is kept. `settings` receives what was written
// (on failure, what the file held with the change applied).
FileResult UpdateSettingsFile(const std::function<void(Settings&)>& change, Settings& settings,
                              core::UiLanguage language, const FileLock::WaitNotice& on_wait = {});

// The main window's start: reads the file and puts price, language and receptor code into the
// state. Returns every setting, the two the state does not hold included.
Settings LoadSettings(workflow::WorkingState& state);
// The settings of the state a save changes.
struct SettingsKeys {
  bool price = false;
  bool language = false;
  bool receptor = false;
};
// After a change of language, price or receptor code: writes the `keys` from the state into the
// file as it is now (UpdateSettingsFile) and leaves the file's settings in `settings`. The window
// ignores a failure; the tool reports it.
FileResult SaveSettings(const workflow::WorkingState& state, Settings& settings, SettingsKeys keys,
                        const FileLock::WaitNotice& on_wait = {});

// A receptor code as typed: a positive whole number below 1,000,000 (leading zeros dropped);
// nullopt otherwise.
std::optional<std::string> NormalizeReceptorCode(const std::string& text);
// The eight-letter key word (ASCII letters only); nullopt otherwise.
std::optional<std::string> NormalizeArnKeyWord(const std::string& text);
// An http or https server address with a host and nothing after it but a port and an optional
// "/" (dropped); nullopt otherwise.
std::optional<std::string> NormalizePortalServer(const std::string& text);

// The language of a stored value: values from 1 to 2 rounded half to even, anything else 1.
core::UiLanguage LanguageFromValue(double value);

// A price as typed: digits with at most one "," or "." as decimal point, blanks around allowed;
// nullopt when blank or not a number.
std::optional<double> ParsePriceText(const std::string& text);
// The price box text: two decimals and at least one integer digit ("2,50").
std::string PriceBoxText(double price, const QLocale& locale = QLocale());
// The price dialog's rules on the box text. "+": not a number becomes 0 first; below 30 adds 0.1.
// "-": the same first step; above 0 takes 0.1 away, never below 0. Leaving the box: not a number
// gives 0, 0..30 stays, anything else 30. Each returns the new box text.
std::string PricePlus(const std::string& box_text, const QLocale& locale = QLocale());
std::string PriceMinus(const std::string& box_text, const QLocale& locale = QLocale());
std::string PriceOnLeave(const std::string& box_text, const QLocale& locale = QLocale());
// The value the dialog stores on closing (the leave rule applied once more).
double PriceOnClose(const std::string& box_text);

}  // namespace kombira::files

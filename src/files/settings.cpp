#include "files/settings.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "files/reports.h"
#include "platform/input_guard.h"
#include "platform/program_paths.h"

namespace kombira::files {

namespace {

// A settings file is a few dozen bytes; a huge one is not ours and is not read whole.
constexpr qint64 kMaxSettingsBytes = 64 * 1024;

std::string Trim(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Lines end at CR LF, LF or CR.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  bool pending = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(line);
      line.clear();
      pending = false;
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line += c;
      pending = true;
    }
  }
  if (pending) lines.push_back(line);
  return lines;
}

// "key=value" split at the first "=", the key upper-cased, both trimmed.
bool SplitSetting(const std::string& line, std::string& key, std::string& value) {
  const std::size_t equals = line.find('=');
  if (equals == std::string::npos) return false;
  key = Upper(Trim(line.substr(0, equals)));
  value = Trim(line.substr(equals + 1));
  return true;
}

// Digits with at most one "," or "." as the decimal point and an optional sign.
std::optional<double> ParseNumber(const std::string& text) {
  const std::string t = Trim(text);
  std::size_t i = 0;
  std::string normal;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) normal += t[i++];
  bool point = false;
  bool digit = false;
  for (; i < t.size(); ++i) {
    const char c = t[i];
    if (c >= '0' && c <= '9') {
      normal += c;
      digit = true;
    } else if ((c == ',' || c == '.') && !point) {
      normal += '.';
      point = true;
    } else {
      return std::nullopt;
    }
  }
  if (!digit) return std::nullopt;
  // from_chars, unlike strtod, ignores the C locale the program runs under.
  const char* first = normal.c_str();
  if (*first == '+') ++first;
  double value = 0;
  const auto [end, error] = std::from_chars(first, normal.c_str() + normal.size(), value);
  if (error != std::errc() || end != normal.c_str() + normal.size()) return std::nullopt;
  return value;
}

std::string TwoDecimals(double value, const QLocale& locale) {
  char buffer[400];  // room for the largest double in fixed notation
  const auto end =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2).ptr;
  std::string text(buffer, end);
  if (text == "-0.00") text = "0.00";
  const std::size_t dot = text.find('.');
  return text.substr(0, dot) + locale.decimalPoint().toStdString() + text.substr(dot + 1);
}

// The settings file; one left in a former program folder is moved here the first time.
std::string SettingsPath() {
  const std::string path = platform::ProgramFile(kSettingsFileName);
  if (QFileInfo::exists(QString::fromStdString(path))) return path;
  for (const std::string& folder : platform::FormerProgramDirectories()) {
    const QString former = QString::fromStdString(folder + "/" + kSettingsFileName);
    if (QFileInfo(former).isFile() && QFile::rename(former, QString::fromStdString(path))) break;
  }
  return path;
}

}  // namespace

core::UiLanguage LanguageFromValue(double value) {
  if (!(value >= 1 && value <= 2)) return core::kSpanish;
  return static_cast<core::UiLanguage>(std::nearbyint(value));
}

std::optional<std::string> NormalizeReceptorCode(const std::string& text) {
  const std::string t = Trim(text);
  if (t.empty() || t.size() > 12) return std::nullopt;
  long value = 0;
  for (const char c : t) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value < 1 || value > 999999) return std::nullopt;
  return std::to_string(value);
}

std::optional<std::string> NormalizeArnKeyWord(const std::string& text) {
  if (text.size() != 8) return std::nullopt;
  for (const char c : text)
    if (!std::isalpha(static_cast<unsigned char>(c))) return std::nullopt;
  return text;
}

std::optional<std::string> NormalizePortalServer(const std::string& text) {
  const QUrl url(QString::fromStdString(Trim(text)), QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  if (!url.isValid() || (scheme != "https" && scheme != "http") || url.host().isEmpty() ||
      !url.userInfo().isEmpty() || url.hasQuery() || url.hasFragment() ||
      !(url.path().isEmpty() || url.path() == "/")) {
    return std::nullopt;
  }
  QUrl clean;
  clean.setScheme(scheme);
  clean.setHost(url.host());
  clean.setPort(url.port());
  return clean.toString().toStdString();
}

Settings ParseSettingsText(const std::string& raw) {
  Settings settings;
  std::string text = raw;
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  const std::vector<std::string> lines = SplitLines(text);

  // Price and language: both from their own lines, or both defaults on any failure.
  [&] {
    if (lines.size() < 2) return;
    std::string key;
    std::string value;
    if (!SplitSetting(lines[0], key, value)) return;
    double price = kDefaultBetPrice;
    if (key == "PRECIOAPUESTA") {
      const std::optional<double> number = ParseNumber(value);
      if (!number) return;
      if (*number > 0 && *number <= kMaxStoredBetPrice) price = *number;
    }
    if (!SplitSetting(lines[1], key, value)) return;
    core::UiLanguage language = core::kSpanish;
    if (key == "IDIOMA") {
      const std::optional<double> number = ParseNumber(value);
      if (!number) return;
      language = LanguageFromValue(*number);
    }
    settings.bet_price = price;
    settings.language = language;
  }();

  bool seen_receptor = false;
  bool seen_word = false;
  bool seen_server = false;
  for (std::size_t i = 2; i < lines.size(); ++i) {
    std::string key;
    std::string value;
    if (!SplitSetting(lines[i], key, value)) continue;
    if (key == "RECEPTOR" && !seen_receptor) {
      seen_receptor = true;
      settings.receptor_code = NormalizeReceptorCode(value).value_or("");
    } else if (key == "CLAVEARN" && !seen_word) {
      seen_word = true;
      settings.arn_key_word = NormalizeArnKeyWord(value).value_or(kDefaultArnKeyWord);
    } else if (key == "SERVIDORPORTAL" && !seen_server) {
      seen_server = true;
      settings.portal_server = NormalizePortalServer(value).value_or(kDefaultPortalServer);
    }
  }
  return settings;
}

std::string SettingsText(const Settings& settings, const QLocale& locale) {
  // The locale's decimal comma, but always ASCII digits and never a separator the reader would
  // not take back.
  char buffer[400];
  std::string price(buffer, std::to_chars(buffer, buffer + sizeof buffer, settings.bet_price,
                                          std::chars_format::fixed)
                                .ptr);
  if (locale.decimalPoint() == QStringLiteral(","))
    std::replace(price.begin(), price.end(), '.', ',');
  std::string text = "PRECIOAPUESTA=" + price + "\r\n";
  text += "IDIOMA=" + std::to_string(settings.language) + "\r\n";
  text += "RECEPTOR=" + settings.receptor_code + "\r\n";
  if (settings.arn_key_word != kDefaultArnKeyWord)
    text += "CLAVEARN=" + settings.arn_key_word + "\r\n";
  if (settings.portal_server != kDefaultPortalServer)
    text += "SERVIDORPORTAL=" + settings.portal_server + "\r\n";
  return text;
}

Settings ReadSettingsFile() {
  QFile file;
  std::string reason;
  // A pipe or device under the settings name must not hold up every start.
  if (!platform::OpenRegularFile(file, SettingsPath(), std::numeric_limits<qint64>::max(),
                                 core::kSpanish, reason))
    return Settings{};
  const QByteArray bytes = file.read(kMaxSettingsBytes);
  if (file.error() != QFileDevice::NoError) return Settings{};
  return ParseSettingsText(bytes.toStdString());
}

FileResult WriteSettingsFile(const Settings& settings) {
  Settings written;
  return UpdateSettingsFile([&](Settings& file_settings) { file_settings = settings; }, written,
                            settings.language);
}

FileResult UpdateSettingsFile(const std::function<void(Settings&)>& change, Settings& settings,
                              core::UiLanguage language, const FileLock::WaitNotice& on_wait) {
  const std::string path = SettingsPath();
  const FileLock lock(path, language, on_wait);
  settings = ReadSettingsFile();
  change(settings);
  if (!lock.Locked()) return lock.Result();
  // The key word is a secret of the user's: a file holding it is for its owner's eyes only.
  const bool holds_secret = settings.arn_key_word != kDefaultArnKeyWord;
  return WriteWholeFile(path, SettingsText(settings), language, holds_secret);
}

Settings LoadSettings(workflow::WorkingState& state) {
  Settings settings = ReadSettingsFile();
  state.bet_price = settings.bet_price;
  state.ui_language = settings.language;
  state.receptor_code = settings.receptor_code;
  return settings;
}

FileResult SaveSettings(const workflow::WorkingState& state, Settings& settings, SettingsKeys keys,
                        const FileLock::WaitNotice& on_wait) {
  return UpdateSettingsFile(
      [&](Settings& file_settings) {
        if (keys.price) file_settings.bet_price = state.bet_price;
        if (keys.language) file_settings.language = state.ui_language;
        if (keys.receptor)
          file_settings.receptor_code = NormalizeReceptorCode(state.receptor_code).value_or("");
      },
      settings, state.ui_language, on_wait);
}

std::optional<double> ParsePriceText(const std::string& text) { return ParseNumber(text); }

std::string PriceBoxText(double price, const QLocale& locale) { return TwoDecimals(price, locale); }

std::string PricePlus(const std::string& box_text, const QLocale& locale) {
  const std::optional<double> value = ParsePriceText(box_text);
  if (value && *value >= kMaxBetPrice) return box_text;
  return TwoDecimals(value.value_or(0.0) + 0.1, locale);
}

std::string PriceMinus(const std::string& box_text, const QLocale& locale) {
  const std::optional<double> value = ParsePriceText(box_text);
  if (!value) return TwoDecimals(0.0, locale);
  if (*value <= 0) return box_text;
  const double lower = *value - 0.1;
  return TwoDecimals(lower < 0 ? 0.0 : lower, locale);
}

std::string PriceOnLeave(const std::string& box_text, const QLocale& locale) {
  const std::optional<double> value = ParsePriceText(box_text);
  if (!value) return TwoDecimals(0.0, locale);
  return TwoDecimals(*value >= 0 && *value <= kMaxBetPrice ? *value : kMaxBetPrice, locale);
}

double PriceOnClose(const std::string& box_text) {
  // The value shown, two decimals, is the one kept.
  return ParsePriceText(PriceOnLeave(box_text, QLocale::c())).value_or(0.0);
}

}  // namespace kombira::files

#include "files/arn_file.h"

#include <QFile>
#include <QString>
#include <array>
#include <cstring>
#include <new>
#include <vector>

#include "core/message_catalog.h"
#include "core/random.h"
#include "files/group_file.h"
#include "files/reports.h"

namespace kombira::files {

namespace {

using core::Tr;

constexpr std::string_view kSeparator = "12345";
constexpr std::size_t kMaxCipherText = 200;
// The writer lets the window repaint every so many bets.
constexpr int32_t kWriteProgressStep = 10000;
constexpr int kMaxDraws = 16;
// The ARN error boxes open with these Spanish words in either language, like its save dialog
// and its limit warning; only the description after them follows the language.
constexpr char kSaveErrorText[] = "ERROR AL GUARDAR EL FICHERO";
constexpr char kOpenErrorText[] = "ERROR AL ABRIR EL FICHERO";

// Upper-case hexadecimal of every byte, and the value of every hexadecimal digit (-1 for other
// characters).
struct HexTables {
  char pair[256][2];
  int8_t value[256];
};
constexpr HexTables MakeHexTables() {
  HexTables tables{};
  constexpr char digits[] = "0123456789ABCDEF";
  for (int b = 0; b < 256; ++b) {
    tables.pair[b][0] = digits[b >> 4];
    tables.pair[b][1] = digits[b & 15];
    tables.value[b] = -1;
  }
  for (int d = 0; d < 10; ++d) tables.value['0' + d] = static_cast<int8_t>(d);
  for (int d = 0; d < 6; ++d) {
    tables.value['A' + d] = static_cast<int8_t>(10 + d);
    tables.value['a' + d] = static_cast<int8_t>(10 + d);
  }
  return tables;
}
constexpr HexTables kHex = MakeHexTables();

constexpr std::array<uint8_t, 256> MakeIdentity() {
  std::array<uint8_t, 256> identity{};
  for (int i = 0; i < 256; ++i) identity[static_cast<std::size_t>(i)] = static_cast<uint8_t>(i);
  return identity;
}
constexpr std::array<uint8_t, 256> kIdentity = MakeIdentity();

// One RC4 encipherment: text and key in, text.size() bytes out. `done` tells whether it ran:
// an empty key, or a text that is empty or longer than 200 bytes, gives "0" instead.
struct CipherJob {
  std::string_view text;
  std::string_view key;
  char* out = nullptr;
  bool done = false;
};

// The key repeated over 256 bytes (only its first 256 bytes count), so the schedule needs no
// division.
void ExpandKey(std::string_view key, uint8_t* expanded) {
  const std::size_t length = key.size() < 256 ? key.size() : 256;
  std::memcpy(expanded, key.data(), length);
  for (std::size_t filled = length; filled < 256;) {
    const std::size_t n = filled < 256 - filled ? filled : 256 - filled;
    std::memcpy(expanded + filled, expanded, n);
    filled += n;
  }
}

void Stream(uint8_t* s, const CipherJob& job) {
  uint8_t i = 0;
  uint8_t j = 0;
  for (std::size_t n = 0; n < job.text.size(); ++n) {
    i = static_cast<uint8_t>(i + 1);
    j = static_cast<uint8_t>(j + s[i]);
    std::swap(s[i], s[j]);
    const uint8_t k = s[static_cast<uint8_t>(s[i] + s[j])];
    job.out[n] = static_cast<char>(static_cast<uint8_t>(job.text[n]) ^ k);
  }
}

// Every file enciphers one field per bet under its own key, so the key schedule dominates. Four
// schedules run side by side: each waits on its own swaps, together they keep the processor busy.
constexpr int kLanes = 4;

template <int kWidth>
void ScheduleKeys(uint8_t (*s)[256], const uint8_t (*k)[256]) {
  unsigned j[kWidth] = {};
  for (int w = 0; w < kWidth; ++w) std::memcpy(s[w], kIdentity.data(), 256);
  for (unsigned i = 0; i < 256; ++i) {
    for (int w = 0; w < kWidth; ++w) {
      j[w] = (j[w] + s[w][i] + k[w][i]) & 255u;
      std::swap(s[w][i], s[w][j[w]]);
    }
  }
}

void Encipher(CipherJob* jobs, int count) {
  uint8_t k[kLanes][256];
  uint8_t s[kLanes][256];
  CipherJob* ready[kLanes];
  int lanes = 0;
  for (int n = 0; n < count; ++n) {
    CipherJob& job = jobs[n];
    job.done = !job.key.empty() && !job.text.empty() && job.text.size() <= kMaxCipherText;
    if (job.done) {
      ExpandKey(job.key, k[lanes]);
      ready[lanes++] = &job;
    }
  }
  if (lanes == kLanes) {
    ScheduleKeys<kLanes>(s, k);
  } else {
    for (int w = 0; w < lanes; ++w) ScheduleKeys<1>(s + w, k + w);
  }
  for (int w = 0; w < lanes; ++w) Stream(s[w], *ready[w]);
}

void AppendHex(std::string& hex, std::string_view bytes) {
  char digits[2 * kMaxCipherText];
  while (!bytes.empty()) {
    const std::size_t chunk = bytes.size() < kMaxCipherText ? bytes.size() : kMaxCipherText;
    for (std::size_t n = 0; n < chunk; ++n) {
      const char* pair = kHex.pair[static_cast<uint8_t>(bytes[n])];
      digits[2 * n] = pair[0];
      digits[2 * n + 1] = pair[1];
    }
    hex.append(digits, 2 * chunk);
    bytes.remove_prefix(chunk);
  }
}

// Appends an enciphered field in hexadecimal; false when its bytes contain the separator, which
// would split the field on reading.
bool AppendEnciphered(std::string& hex, const CipherJob& job) {
  const std::string_view field = job.done ? std::string_view(job.out, job.text.size()) : "0";
  if (field.find(kSeparator) != std::string_view::npos) return false;
  AppendHex(hex, field);
  return true;
}

bool AppendField(std::string& hex, std::string_view plain, std::string_view key) {
  char out[kMaxCipherText];
  CipherJob job{plain, key, out};
  Encipher(&job, 1);
  return AppendEnciphered(hex, job);
}

bool IsDigitText(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// Five ascending numbers 1..50 and two stars 1..12: the only bets a file may carry, since the
// import ranks the numbers and tallies both.
bool IsValidBet(const uint8_t* cells) {
  int previous = 0;
  for (int c = 0; c < core::kNumbersPerBet; ++c) {
    if (cells[c] <= previous || cells[c] > core::kMaxNumber) return false;
    previous = cells[c];
  }
  return cells[5] >= 1 && cells[5] <= core::kMaxStar && cells[6] >= 1 && cells[6] <= core::kMaxStar;
}

// The reader's failures, with their description for the error box.
struct ReadFailure {
  std::string description;
};

std::string SaveError(const std::string& description) {
  return std::string(kSaveErrorText) + " (" + description + ")";
}

// "03,11,24,37,45,02,09": 20 characters.
constexpr std::size_t kBetTextSize = 20;
std::string_view BetText(const uint8_t* cells, char (&text)[kBetTextSize + 1]) {
  for (int c = 0; c < 7; ++c) {
    text[3 * c] = static_cast<char>('0' + cells[c] / 10);
    text[3 * c + 1] = static_cast<char>('0' + cells[c] % 10);
    if (c < 6) text[3 * c + 2] = ',';
  }
  return std::string_view(text, kBetTextSize);
}

}  // namespace

std::string ArnKey(const std::string& key_word, const std::string& receptor_code) {
  return key_word + receptor_code;
}

std::string ArnCipher(std::string_view text, std::string_view key) {
  if (key.empty() || text.empty() || text.size() > kMaxCipherText) return "0";
  std::string out(text.size(), '\0');
  CipherJob job{text, key, out.data()};
  Encipher(&job, 1);
  return out;
}

namespace {

enum class BuildStatus { Ok, Invalid, SeparatorInField };

BuildStatus BuildHex(const std::string& key, int r, const core::BetMatrix& bets,
                     const std::string& game, int32_t count, const ArnProgressFn& progress,
                     core::UiLanguage language, std::string& hex, std::string& description) {
  hex.clear();
  description.clear();
  if (count < 0 || count > bets.RowCount() || (count > 0 && bets.CellCount() < 7)) {
    description = Tr(language, "no hay tantas apuestas", "there are not so many tickets");
    return BuildStatus::Invalid;
  }
  // Each bet takes the separator and 20 bytes, two digits each.
  hex.reserve(static_cast<std::size_t>(count) * 50 + 64 + game.size() * 2);
  const std::string r_text = std::to_string(r);
  bool readable = AppendField(hex, r_text, key);
  AppendHex(hex, kSeparator);
  readable = readable && AppendField(hex, game, key);
  AppendHex(hex, kSeparator);
  readable = readable && AppendField(hex, std::to_string(count), key);
  // Bet i is enciphered under the key followed by R and i.
  std::string bet_keys[kLanes];
  for (std::string& bet_key : bet_keys) bet_key = key + r_text;
  const std::size_t prefix = bet_keys[0].size();
  char texts[kLanes][kBetTextSize + 1];
  char outs[kLanes][kBetTextSize];
  CipherJob jobs[kLanes];
  for (int32_t first = 1; readable && first <= count; first += kLanes) {
    const int lanes = count - first + 1 < kLanes ? count - first + 1 : kLanes;
    for (int w = 0; w < lanes; ++w) {
      const int32_t i = first + w;
      const uint8_t* cells = bets.Row(i);
      if (!IsValidBet(cells)) {
        hex.clear();
        description = Tr(language, "la apuesta ", "the ticket ") + std::to_string(i) +
                      Tr(language, " no es válida", " is not valid");
        return BuildStatus::Invalid;
      }
      bet_keys[w].resize(prefix);
      bet_keys[w] += std::to_string(i);
      jobs[w] = CipherJob{BetText(cells, texts[w]), bet_keys[w], outs[w]};
    }
    Encipher(jobs, lanes);
    for (int w = 0; readable && w < lanes; ++w) {
      const int32_t i = first + w;
      AppendHex(hex, kSeparator);
      readable = AppendEnciphered(hex, jobs[w]);
      if (i % kWriteProgressStep == 0 && progress) progress(static_cast<double>(i) / count);
    }
  }
  if (!readable) {
    hex.clear();
    description = Tr(language, "la clave no permite cifrar estas apuestas",
                     "the key cannot encipher these tickets");
    return BuildStatus::SeparatorInField;
  }
  return BuildStatus::Ok;
}

}  // namespace

std::string BuildArnHex(const std::string& key, int r, const core::BetMatrix& bets,
                        const std::string& game, int32_t count, const ArnProgressFn& progress,
                        core::UiLanguage language, std::string& description) {
  std::string hex;
  BuildHex(key, r, bets, game, count, progress, language, hex, description);
  return hex;
}

ArnWriteResult WriteArnFile(const std::string& key, const std::string& path,
                            const core::BetMatrix& bets, const std::string& game, int32_t count,
                            const ArnProgressFn& progress, core::UiLanguage language) {
  ArnWriteResult result;
  if (progress) progress(0.0);
  try {
    core::RandomGenerator random;
    random.SeedFromClock();
    std::string description;
    // A draw of R whose enciphered bets happen to hold the separator would give a file that
    // cannot be read back; another draw gives other bytes.
    BuildStatus status = BuildStatus::SeparatorInField;
    for (int draw = 0; draw < kMaxDraws && status == BuildStatus::SeparatorInField; ++draw) {
      const int r = static_cast<int>(random.Next() * 8998) + 1000;
      status = BuildHex(key, r, bets, game, count, progress, language, result.hex, description);
    }
    if (result.hex.empty()) {
      result.message = SaveError(description);
    } else if (!path.empty()) {
      // The line end joins the text only for the write: `hex` is the text without it.
      result.hex += "\r\n";
      const FileWriteResult written = WriteWholeFile(path, result.hex, language);
      result.hex.resize(result.hex.size() - 2);
      if (!written.ok) {
        result.hex.clear();
        result.message = SaveError(written.reason);
      }
    }
  } catch (const std::bad_alloc&) {
    result.hex.clear();
    result.message = SaveError(Tr(language, "Memoria insuficiente", "Out of memory"));
  }
  if (progress) progress(0.0);
  result.ok = !result.hex.empty();
  if (result.ok) result.message.clear();
  return result;
}

int32_t ReadArnText(const std::string& key, std::string_view bytes, core::BetMatrix& store,
                    core::Tallies& tallies, const workflow::BetsReadUi& ui) {
  const core::UiLanguage language = ui.language;
  tallies.Clear();
  auto fail = [&](const std::string& description) {
    tallies.Clear();
    store.Free();
    if (ui.show_message) {
      ui.show_message(std::string(kOpenErrorText) + " (" + description + ")",
                      workflow::MessageKind::Error);
    }
    return 0;
  };
  const std::string damaged = Tr(language, "el fichero está dañado o se escribió con otra clave",
                                 "the file is damaged or was written with another key");
  try {
    // The line end carries no data.
    while (!bytes.empty() && (bytes.back() == '\n' || bytes.back() == '\r')) bytes.remove_suffix(1);
    if (bytes.size() % 2 != 0) {
      throw ReadFailure{Tr(language, "el texto hexadecimal tiene una longitud impar",
                           "the hexadecimal text has an odd length")};
    }
    std::string stream(bytes.size() / 2, '\0');
    int bad = 0;
    for (std::size_t i = 0; i < stream.size(); ++i) {
      const int high = kHex.value[static_cast<uint8_t>(bytes[2 * i])];
      const int low = kHex.value[static_cast<uint8_t>(bytes[2 * i + 1])];
      bad |= high | low;  // any -1 leaves the sign bit set
      stream[i] = static_cast<char>((high << 4) | (low & 15));
    }
    if (bad < 0) {
      throw ReadFailure{
          Tr(language, "el fichero no está en hexadecimal", "the file is not hexadecimal")};
    }
    if (ui.show_progress) ui.show_progress(0);

    std::vector<std::string_view> fields;
    const std::string_view all(stream);
    std::size_t start = 0;
    for (;;) {
      const std::size_t at = all.find(kSeparator, start);
      if (at == std::string_view::npos) {
        fields.push_back(all.substr(start));
        break;
      }
      fields.push_back(all.substr(start, at - start));
      start = at + kSeparator.size();
    }
    if (fields.size() < 3) {
      throw ReadFailure{Tr(language, "el fichero está incompleto", "the file is truncated")};
    }
    const std::string r_text = ArnCipher(fields[0], key);
    const std::string n_text = ArnCipher(fields[2], key);
    if (!IsDigitText(r_text) || r_text.size() > 9 || !IsDigitText(n_text) || n_text.size() > 9) {
      throw ReadFailure{damaged};
    }
    const int64_t n = std::stoll(n_text);
    if (n == 0) {
      throw ReadFailure{
          Tr(language, "el fichero no contiene apuestas", "the file holds no tickets")};
    }
    if (n > static_cast<int64_t>(fields.size() - 3)) {
      throw ReadFailure{Tr(language, "el fichero está incompleto", "the file is truncated")};
    }
    const auto to_read = static_cast<int32_t>(std::min<int64_t>(n, workflow::kMaxImportedBets));
    store.Allocate(to_read, core::kCellsPerBet);

    std::string bet_keys[kLanes];
    for (std::string& bet_key : bet_keys) bet_key = key + r_text;
    const std::size_t prefix = bet_keys[0].size();
    char outs[kLanes][kMaxCipherText];
    CipherJob jobs[kLanes];
    for (int32_t i = 1; i <= to_read; ++i) {
      if (i % workflow::kReadProgressStep == 0 && ui.show_progress) ui.show_progress(i);
      const int w = (i - 1) % kLanes;
      if (w == 0) {
        const int lanes = to_read - i + 1 < kLanes ? to_read - i + 1 : kLanes;
        for (int lane = 0; lane < lanes; ++lane) {
          bet_keys[lane].resize(prefix);
          bet_keys[lane] += std::to_string(i + lane);
          jobs[lane] =
              CipherJob{fields[2 + static_cast<std::size_t>(i + lane)], bet_keys[lane], outs[lane]};
        }
        Encipher(jobs, lanes);
      }
      const std::string_view text =
          jobs[w].done ? std::string_view(jobs[w].out, jobs[w].text.size()) : "0";
      char digits[14];
      int kept = 0;
      for (std::size_t c = 0; c < text.size() && kept < 14; ++c) {
        const char ch = text[c];
        if (ch == '*' || ch == '-' || ch == ',' || ch == '+' || ch == ' ') continue;
        digits[kept++] = ch;
      }
      uint8_t* cells = store.Row(i);
      bool numeric = kept == 14;
      for (int c = 0; numeric && c < 7; ++c) {
        const char high = digits[2 * c];
        const char low = digits[2 * c + 1];
        numeric = high >= '0' && high <= '9' && low >= '0' && low <= '9';
        if (numeric) cells[c] = static_cast<uint8_t>((high - '0') * 10 + (low - '0'));
      }
      if (!numeric || !IsValidBet(cells)) {
        throw ReadFailure{i == 1 ? damaged
                                 : Tr(language, "la apuesta ", "the ticket ") + std::to_string(i) +
                                       Tr(language, " está dañada", " is damaged")};
      }
      for (int c = 0; c < 5; ++c) tallies.Tally(cells[c]);
      tallies.TallyStar(cells[5]);
      tallies.TallyStar(cells[6]);
    }
    if (n > workflow::kMaxImportedBets && ui.show_message) {
      ui.show_message(
          "SOLO SE PUEDEN IMPORTAR " + std::to_string(workflow::kMaxImportedBets) + " APUESTAS",
          workflow::MessageKind::Warning);
    }
    return to_read;
  } catch (const ReadFailure& failure) {
    return fail(failure.description);
  } catch (const std::bad_alloc&) {
    return fail(Tr(language, "Memoria insuficiente", "Out of memory"));
  }
}

int32_t ReadArnFile(const std::string& key, const std::string& path, core::BetMatrix& store,
                    core::Tallies& tallies, const workflow::BetsReadUi& ui) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) {
    tallies.Clear();
    store.Free();
    if (ui.show_message) {
      ui.show_message(std::string(kOpenErrorText) + " (" + file.errorString().toStdString() + ")",
                      workflow::MessageKind::Error);
    }
    return 0;
  }
  const QByteArray bytes = file.readAll();
  file.close();
  return ReadArnText(key,
                     std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                     store, tallies, ui);
}

workflow::BetsReader ArnBetsReader(const std::string& key) {
  return
      [key](const std::string& path, core::BetMatrix& store, core::Tallies& tallies,
            const workflow::BetsReadUi& ui) { return ReadArnFile(key, path, store, tallies, ui); };
}

workflow::ImportResult ImportBaseWithArn(workflow::WorkingState& state, workflow::CalculationUi& ui,
                                         const std::string& path, const std::string& key_word) {
  return workflow::ImportBaseFromFile(state, ui, path,
                                      ArnBetsReader(ArnKey(key_word, state.receptor_code)));
}

ArnWriteResult WriteReducedSystemArn(const workflow::WorkingState& state, const std::string& path,
                                     const std::string& key_word, const ArnProgressFn& progress) {
  return WriteArnFile(ArnKey(key_word, state.receptor_code), path, state.reduced_system,
                      kArnGameName, state.reduced_system.RowCount(), progress, state.ui_language);
}

SaveOutcome SaveArnFile(const workflow::WorkingState& state, Prompter& prompter,
                        const std::string& key_word, const std::string& base_name,
                        const ArnSaveView& view) {
  const core::UiLanguage language = state.ui_language;
  if (state.counts.reduced_bets == 0 || state.reduced_system.RowCount() == 0) {
    prompter.ShowMessage("KOMBIRA", core::Message(core::MessageId::kNoBetsGenerated, language),
                         MessageIcon::Error);
    return SaveOutcome::NoBets;
  }
  const std::size_t dot = base_name.rfind('.');
  const std::string proposed =
      (dot == std::string::npos ? base_name : base_name.substr(0, dot)) + ".ARN";
  // The dialog's texts are these Spanish ones in either language.
  const std::optional<std::string> chosen = prompter.AskSaveFile(
      "Guardar Apuestas en formato Encriptado (.ARN)", proposed,
      {{"Ficheros de Apuestas (*.ARN)", "*.ARN"}, {"Todos los archivos (*.*)", "*.*"}});
  if (!chosen) return SaveOutcome::Cancelled;
  // An earlier file at the path is replaced only once the new one is complete.
  const std::string path = ReplaceShortExtension(*chosen, ".ARN");
  if (view.set_busy) view.set_busy(true);
  const ArnWriteResult written = WriteReducedSystemArn(state, path, key_word, view.progress);
  if (!written.ok) prompter.ShowMessage("KOMBIRA", written.message, MessageIcon::Error);
  if (view.set_busy) view.set_busy(false);
  return written.ok ? SaveOutcome::Saved : SaveOutcome::Failed;
}

}  // namespace kombira::files

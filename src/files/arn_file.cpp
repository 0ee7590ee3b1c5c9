#include "files/arn_file.h"

#include <QFile>
#include <QString>
#include <cerrno>
#include <functional>
#include <limits>
#include <memory>
#include <new>
#include <vector>

#include "core/message_catalog.h"
#include "core/random.h"
#include "files/arn_cipher.h"
#include "files/file_writer.h"
#include "files/group_file.h"
#include "platform/input_guard.h"

namespace kombira::files {

namespace {

using arn::CipherJob;
using arn::Encipher;
using arn::kLanes;
using arn::kMaxCipherText;
using core::Tr;

constexpr std::string_view kSeparator = "12345";
// The reader takes the file in pieces of this size.
constexpr std::size_t kReadChunkBytes = 1 << 20;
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

namespace {

enum class BuildStatus { Ok, Invalid, SeparatorInField };

// Hands the text built so far to `flush` whenever it passes this size; false from `flush` stops.
constexpr std::size_t kFlushBytes = 1 << 20;
using HexFlush = std::function<bool(std::string& hex)>;

BuildStatus BuildHex(const std::string& key, int r, const core::BetMatrix& bets,
                     const std::string& game, int32_t count, core::Progress& progress,
                     core::UiLanguage language, std::string& hex, std::string& description,
                     const HexFlush& flush = {}) {
  hex.clear();
  description.clear();
  if (count < 0 || count > bets.RowCount() || (count > 0 && bets.CellCount() < 7)) {
    description = Tr(language, "no hay tantas apuestas", "there are not so many tickets");
    return BuildStatus::Invalid;
  }
  // Each bet takes the separator and 20 bytes, two digits each.
  hex.reserve(flush ? kFlushBytes + 4096
                    : static_cast<std::size_t>(count) * 50 + 64 + game.size() * 2);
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
      if (i % kWriteProgressStep == 0) progress.SetStep(i, count);
    }
    if (flush && readable && hex.size() >= kFlushBytes) {
      if (!flush(hex)) return BuildStatus::Invalid;
      hex.clear();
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
                        const std::string& game, int32_t count, core::Progress& progress,
                        core::UiLanguage language, std::string& description) {
  std::string hex;
  BuildHex(key, r, bets, game, count, progress, language, hex, description);
  return hex;
}

namespace {

// Draws R until the enciphered bets hold no separator, handing the text to `begin`/`flush` as it
// grows. `begin` starts a fresh output for every draw.
std::string DrawAndBuild(const std::string& key, const core::BetMatrix& bets,
                         const std::string& game, int32_t count, core::Progress& progress,
                         core::UiLanguage language, std::string& description,
                         const std::function<void()>& begin, const HexFlush& flush) {
  core::RandomGenerator random;
  random.SeedFromClock();
  std::string hex;
  // A draw of R whose enciphered bets happen to hold the separator would give a file that
  // cannot be read back; another draw gives other bytes.
  BuildStatus status = BuildStatus::SeparatorInField;
  for (int draw = 0; draw < kMaxDraws && status == BuildStatus::SeparatorInField; ++draw) {
    const int r = static_cast<int>(random.Next() * 8998) + 1000;
    if (begin) begin();
    status = BuildHex(key, r, bets, game, count, progress, language, hex, description, flush);
  }
  if (status != BuildStatus::Ok) hex.clear();
  return hex;
}

}  // namespace

std::string ArnFileText(const std::string& key, const core::BetMatrix& bets,
                        const std::string& game, int32_t count, core::UiLanguage language,
                        std::string* description) {
  std::string why;
  std::string hex;
  try {
    hex = DrawAndBuild(key, bets, game, count, core::NoProgress(), language, why, {}, {});
  } catch (const std::bad_alloc&) {
    hex.clear();
    why = core::OutOfMemoryText(language);
  }
  if (description) *description = why;
  return hex;
}

FileResult WriteArnFile(const std::string& key, const std::string& path,
                        const core::BetMatrix& bets, const std::string& game, int32_t count,
                        core::Progress& progress, core::UiLanguage language) {
  FileResult result;
  result.path = path;
  progress.SetStep(0, count);
  std::unique_ptr<AtomicFileWriter> writer;
  std::string description;
  try {
    // The text goes to the file in pieces as it is built: the largest system is 7 GB of it.
    const auto begin = [&] {
      writer.reset();  // an abandoned draw leaves nothing behind
      writer = std::make_unique<AtomicFileWriter>(path, language);
    };
    const auto flush = [&](std::string& hex) {
      if (writer->Write(hex)) return true;
      description = writer->Commit().reason;
      return false;
    };
    std::string tail =
        DrawAndBuild(key, bets, game, count, progress, language, description, begin, flush);
    if (description.empty() && writer) {
      tail += "\r\n";
      writer->Write(tail);
      const FileResult written = writer->Commit();
      if (!written.ok) description = written.reason;
      result.ok = written.ok;
    }
  } catch (const std::bad_alloc&) {
    result.ok = false;
    description = core::OutOfMemoryText(language);
  }
  writer.reset();
  progress.SetStep(0, count);
  if (!result.ok) {
    result.reason = description;
    result.message = SaveError(description);
  }
  return result;
}

namespace {

// The fields of an ARN text, deciphered from hexadecimal piece by piece: no more than a chunk of
// the file and one field are held at a time, so a file of any size is read in little memory.
class ArnFieldReader {
 public:
  // The next piece of the file's bytes; empty at its end.
  using Pull = std::function<std::string_view()>;

  ArnFieldReader(Pull pull, core::UiLanguage language)
      : m_pull(std::move(pull)), m_language(language) {}

  // The next field; false when there is none left. The view lasts until the next call.
  bool Next(std::string_view& field) {
    for (;;) {
      const std::size_t from = m_scanned > m_start + kSeparator.size() - 1
                                   ? m_scanned - (kSeparator.size() - 1)
                                   : m_start;
      const std::size_t at = m_bytes.find(kSeparator, from);
      if (at != std::string::npos) {
        field = std::string_view(m_bytes).substr(m_start, at - m_start);
        m_start = at + kSeparator.size();
        m_scanned = m_start;
        return true;
      }
      m_scanned = m_bytes.size();
      if (m_ended) {
        if (m_last_given) return false;
        m_last_given = true;
        field = std::string_view(m_bytes).substr(m_start);
        return true;
      }
      // No field of a readable file comes near this; a longer one is not worth the memory.
      if (m_bytes.size() - m_start > kMaxFieldBytes) throw ReadFailure{Damaged()};
      Fill();
    }
  }

  // Reads what is left, for its checks only.
  void Drain() {
    while (!m_ended) {
      m_bytes.clear();
      m_start = m_scanned = 0;
      Fill();
    }
  }

 private:
  static constexpr std::size_t kMaxFieldBytes = 64 * 1024;

  std::string Damaged() const {
    return Tr(m_language, "el fichero está dañado o se escribió con otra clave",
              "the file is damaged or was written with another key");
  }

  // Deciphers the next piece of hexadecimal onto the unread bytes.
  void Fill() {
    if (m_start > 0) {
      m_bytes.erase(0, m_start);
      m_scanned -= m_start;
      m_start = 0;
    }
    const std::string_view piece = m_pull();
    if (piece.empty()) {
      m_ended = true;
      if (m_half >= 0) {
        throw ReadFailure{Tr(m_language, "el texto hexadecimal tiene una longitud impar",
                             "the hexadecimal text has an odd length")};
      }
      return;
    }
    for (const char c : piece) {
      const int value = kHex.value[static_cast<uint8_t>(c)];
      // The line end carries no data, and nothing may follow it.
      if (value >= 0 && !m_line_ended) {
        if (m_half < 0) {
          m_half = value;
        } else {
          m_bytes.push_back(static_cast<char>((m_half << 4) | value));
          m_half = -1;
        }
      } else if (c == '\r' || c == '\n') {
        m_line_ended = true;
      } else {
        throw ReadFailure{
            Tr(m_language, "el fichero no está en hexadecimal", "the file is not hexadecimal")};
      }
    }
  }

  Pull m_pull;
  core::UiLanguage m_language;
  std::string m_bytes;
  std::size_t m_start = 0;    // first byte of the next field
  std::size_t m_scanned = 0;  // bytes already searched for a separator
  int m_half = -1;            // a hexadecimal digit waiting for its pair
  bool m_line_ended = false;
  bool m_ended = false;
  bool m_last_given = false;
};

// Reads the bets of an ARN text into the store, with the plain-text reader's contract.
int32_t ReadArnFields(const std::string& key, const ArnFieldReader::Pull& pull,
                      core::BetMatrix& store, core::Tallies& tallies,
                      const workflow::BetsReadUi& ui) {
  const core::UiLanguage language = ui.language;
  tallies.Clear();
  auto fail = [&](const std::string& description) {
    tallies.Clear();
    store.Free();
    if (ui.show_message) {
      ui.show_message(std::string(kOpenErrorText) + " (" + ui.NamedReason(description) + ")",
                      workflow::MessageKind::Error);
    }
    return 0;
  };
  const std::string damaged = Tr(language, "el fichero está dañado o se escribió con otra clave",
                                 "the file is damaged or was written with another key");
  const std::string truncated = Tr(language, "el fichero está incompleto", "the file is truncated");
  try {
    ArnFieldReader reader(pull, language);
    std::string_view field;
    std::string header[3];
    for (std::string& text : header) {
      if (!reader.Next(field)) throw ReadFailure{truncated};
      text = field.size() <= kMaxCipherText ? std::string(field) : std::string();
    }
    ui.progress->SetStep(0, 0);
    const std::string r_text = ArnCipher(header[0], key);
    const std::string n_text = ArnCipher(header[2], key);
    if (!IsDigitText(r_text) || r_text.size() > 9 || !IsDigitText(n_text) || n_text.size() > 9) {
      throw ReadFailure{damaged};
    }
    const int64_t n = std::stoll(n_text);
    if (n == 0) {
      throw ReadFailure{
          Tr(language, "el fichero no contiene apuestas", "the file holds no tickets")};
    }
    const auto to_read = static_cast<int32_t>(std::min<int64_t>(n, workflow::kMaxImportedBets));
    store.Allocate(to_read, core::kCellsPerBet);

    std::string bet_keys[kLanes];
    for (std::string& bet_key : bet_keys) bet_key = key + r_text;
    const std::size_t prefix = bet_keys[0].size();
    std::string texts[kLanes];
    char outs[kLanes][kMaxCipherText];
    CipherJob jobs[kLanes];
    for (int32_t i = 1; i <= to_read; ++i) {
      if (i % workflow::kReadProgressStep == 0) ui.progress->SetStep(i, 0);
      const int w = (i - 1) % kLanes;
      if (w == 0) {
        const int lanes = to_read - i + 1 < kLanes ? to_read - i + 1 : kLanes;
        for (int lane = 0; lane < lanes; ++lane) {
          if (!reader.Next(field)) throw ReadFailure{truncated};
          // A field too long to encipher reads as "0", as an over-long text always has.
          texts[lane].assign(field.substr(0, kMaxCipherText + 1));
          bet_keys[lane].resize(prefix);
          bet_keys[lane] += std::to_string(i + lane);
          jobs[lane] = CipherJob{texts[lane], bet_keys[lane], outs[lane]};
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
    // Beyond the limit the rest is not read at all; below it, the whole file is checked.
    if (n <= workflow::kMaxImportedBets) reader.Drain();
    if (n > workflow::kMaxImportedBets && ui.show_message) {
      ui.show_message(
          "SOLO SE PUEDEN IMPORTAR " + std::to_string(workflow::kMaxImportedBets) + " APUESTAS",
          workflow::MessageKind::Warning);
    }
    return to_read;
  } catch (const ReadFailure& failure) {
    return fail(failure.description);
  } catch (const std::bad_alloc&) {
    return fail(core::OutOfMemoryText(language));
  }
}

}  // namespace

int32_t ReadArnText(const std::string& key, std::string_view bytes, core::BetMatrix& store,
                    core::Tallies& tallies, const workflow::BetsReadUi& ui) {
  return ReadArnFields(
      key,
      [&bytes]() {
        const std::string_view piece = bytes.substr(0, kReadChunkBytes);
        bytes.remove_prefix(piece.size());
        return piece;
      },
      store, tallies, ui);
}

int32_t ReadArnFile(const std::string& key, const std::string& path, core::BetMatrix& store,
                    core::Tallies& tallies, const workflow::BetsReadUi& ui) {
  QFile file;
  std::string reason;
  if (!platform::OpenRegularFile(file, path, std::numeric_limits<qint64>::max(), ui.language,
                                 reason)) {
    tallies.Clear();
    store.Free();
    if (ui.show_message) {
      ui.show_message(std::string(kOpenErrorText) + " (" + reason + ")",
                      workflow::MessageKind::Error);
    }
    return 0;
  }
  // Every failure from here on names the file.
  workflow::BetsReadUi named = ui;
  named.file = path;
  QByteArray chunk;
  return ReadArnFields(
      key,
      [&]() {
        errno = 0;
        chunk = file.read(kReadChunkBytes);
        if (file.error() != QFileDevice::NoError)
          throw ReadFailure{
              platform::FileReason(path, platform::SystemReason(errno, file, ui.language))};
        return std::string_view(chunk.constData(), static_cast<std::size_t>(chunk.size()));
      },
      store, tallies, named);
}

workflow::BetsReader ArnBetsReader(const std::string& key) {
  return
      [key](const std::string& path, core::BetMatrix& store, core::Tallies& tallies,
            const workflow::BetsReadUi& ui) { return ReadArnFile(key, path, store, tallies, ui); };
}

workflow::ImportResult ImportBaseWithArn(workflow::WorkingState& state, workflow::CalculationUi& ui,
                                         const std::string& path, const std::string& key_word,
                                         core::Progress& progress) {
  return workflow::ImportBaseFromFile(
      state, ui, path, ArnBetsReader(ArnKey(key_word, state.receptor_code)), progress);
}

workflow::ImportedFile ReadImportedFileWithArn(workflow::WorkingState& state,
                                               workflow::CalculationUi& ui, const std::string& path,
                                               const std::string& key_word,
                                               core::Progress& progress) {
  return workflow::ReadImportedFile(state, ui, path,
                                    ArnBetsReader(ArnKey(key_word, state.receptor_code)), progress);
}

FileResult WriteReducedSystemArn(const workflow::WorkingState& state, const std::string& path,
                                 const std::string& key_word, core::Progress& progress) {
  return WriteArnFile(ArnKey(key_word, state.receptor_code), path, state.reduced_system,
                      kArnGameName, state.reduced_system.RowCount(), progress, state.ui_language);
}

SaveOutcome SaveArnFile(const workflow::WorkingState& state, platform::Prompter& prompter,
                        const std::string& key_word, const std::string& base_name,
                        const std::function<void(bool busy)>& set_busy, core::Progress& progress) {
  const core::UiLanguage language = state.ui_language;
  if (state.counts.reduced_bets == 0 || state.reduced_system.RowCount() == 0) {
    prompter.ShowMessage("KOMBIRA", core::Message(core::MessageId::kNoBetsGenerated, language),
                         platform::MessageIcon::Error);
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
  bool saved = false;
  {
    // The window stays busy while the message shows and is given back on every way out.
    struct Busy {
      const std::function<void(bool)>& set;
      explicit Busy(const std::function<void(bool)>& s) : set(s) {
        if (set) set(true);
      }
      ~Busy() {
        if (set) set(false);
      }
    };
    const Busy busy(set_busy);
    const FileResult written = WriteReducedSystemArn(state, path, key_word, progress);
    if (!written.ok) prompter.ShowMessage("KOMBIRA", written.message, platform::MessageIcon::Error);
    saved = written.ok;
  }
  return saved ? SaveOutcome::Saved : SaveOutcome::Failed;
}

}  // namespace kombira::files

#include "files/draw_files.h"

#include <QFileInfo>
#include <cstdio>

#include "files/file_writer.h"
#include "platform/display_locale.h"
#include "platform/input_guard.h"
#include "platform/program_paths.h"

namespace kombira::files {

using core::Tr;

std::string DrawHistoryPath() { return platform::ProgramFile(kDrawHistoryFileName); }

std::string DrawHistoryText(const core::DrawHistory& history) {
  std::string text = "date,n1,n2,n3,n4,n5,s1,s2";
  for (int r = 1; r <= core::kPrizeRankCount; ++r) {
    text += ",p";
    text += std::to_string(r);
  }
  text += "\r\n";
  for (const core::PastDraw& past : history.draws) {
    text += core::IsoDate(past.date);
    for (uint8_t value : past.draw) {
      text += ',';
      text += std::to_string(value);
    }
    for (int64_t cents : past.prize_cents) {
      text += ',';
      if (!past.has_prizes) continue;
      char amount[32];
      std::snprintf(amount, sizeof amount, "%lld.%02lld", static_cast<long long>(cents / 100),
                    static_cast<long long>(cents % 100));
      text += amount;
    }
    text += "\r\n";
  }
  return text;
}

FileResult LoadDrawHistory(const std::string& path, core::DrawHistory& history,
                           core::UiLanguage language) {
  FileResult result;
  result.path = path;
  history.draws.clear();
  if (!QFileInfo::exists(QString::fromStdString(path))) {
    result.ok = true;
    return result;
  }
  const DrawFileRead read = ReadDrawFile(path, language);
  core::MergeOutcome merged;
  if (read.ok) merged = core::MergeDraws(history, read.draws);
  if (!read.ok || merged.refused) {
    history.draws.clear();
    result.reason =
        read.ok ? platform::FileReason(path, Tr(language, "fechas repetidas", "repeated dates"))
                : read.reason;
    result.message =
        Tr(language,
           "No se pudo leer el historial de sorteos: ", "Could not read the draw history: ") +
        result.reason;
    return result;
  }
  result.ok = true;
  return result;
}

FileResult SaveDrawHistory(const std::string& path, const core::DrawHistory& history,
                           core::UiLanguage language) {
  const std::string text = DrawHistoryText(history);
  // A history the reader would refuse would shut the player out of every later command.
  const bool too_long = history.draws.size() + 1 > kMaxDrawLines;
  if (too_long || text.size() > static_cast<std::size_t>(kMaxDrawFileBytes)) {
    const QLocale locale = platform::DisplayLocale(language);
    FileResult result;
    result.path = path;
    result.reason = platform::FileReason(
        path, too_long ? Tr(language, "tendría más de ", "it would have more than ") +
                             platform::FormatCount(kMaxDrawLines, locale) +
                             Tr(language, " líneas, el máximo que el programa lee",
                                " lines, the most the program reads")
                       : Tr(language, "pasaría de ", "it would be larger than ") +
                             platform::FormatCount(kMaxDrawFileBytes, locale) +
                             Tr(language, " bytes, el máximo que el programa lee",
                                " bytes, the most the program reads"));
    result.message =
        Tr(language, "No se guarda el historial de sorteos: ", "The draw history is not saved: ") +
        result.reason;
    return result;
  }
  return WriteWholeFile(path, text, language);
}

DrawImport ImportDrawFiles(const std::vector<std::string>& paths, const std::string& history_path,
                           core::UiLanguage language, const FileLock::WaitNotice& on_wait) {
  DrawImport import;
  // Held from the load to the save, so a second import waits and merges into this one's result.
  const FileLock lock(history_path, language, on_wait);
  if (!lock.Locked()) {
    import.saved = false;
    import.save_problem = lock.Result().message;
    return import;
  }
  core::DrawHistory history;
  const FileResult loaded = LoadDrawHistory(history_path, history, language);
  if (!loaded.ok) {
    // Never write over a history that could not be read.
    import.saved = false;
    import.save_problem = loaded.message;
    return import;
  }
  bool changed = false;
  for (const std::string& path : paths) {
    const DrawFileRead read = ReadDrawFile(path, language);
    if (!read.ok) {
      ++import.refused_files;
      import.refused += read.data_lines;
      import.problems.push_back(read.reason);
      continue;
    }
    const core::MergeOutcome merged = core::MergeDraws(history, read.draws);
    if (merged.refused) {
      ++import.refused_files;
      import.refused += static_cast<int32_t>(read.draws.size());
      import.problems.push_back(platform::FileReason(
          path, Tr(language, "el sorteo del ", "the draw of ") +
                    core::IsoDate(merged.conflict_date) +
                    Tr(language, " no coincide con el que ya hay para esa fecha",
                       " differs from the one already held for that date")));
      continue;
    }
    import.added += merged.added;
    import.held += merged.held;
    import.prizes_differ += merged.prizes_differ;
    changed = changed || merged.added > 0 || merged.prizes_filled > 0;
  }
  if (changed) {
    const FileResult saved = SaveDrawHistory(history_path, history, language);
    if (!saved.ok) {
      import.saved = false;
      import.save_problem = saved.message;
      import.added = 0;
    }
  }
  return import;
}

std::string DrawImportSummary(const DrawImport& import, core::UiLanguage language) {
  return Tr(language, "Sorteos añadidos: ", "Draws added: ") + std::to_string(import.added) +
         Tr(language, ", ya estaban: ", ", already held: ") + std::to_string(import.held) +
         Tr(language, ", rechazados: ", ", refused: ") + std::to_string(import.refused) +
         (import.prizes_differ == 0 ? std::string()
                                    : Tr(language, ", premios distintos: ", ", prizes differ: ") +
                                          std::to_string(import.prizes_differ));
}

}  // namespace kombira::files

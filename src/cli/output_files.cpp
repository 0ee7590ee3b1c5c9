#include "cli/output_files.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <iostream>
#include <utility>
#include <vector>

#include "analysis/frequency.h"
#include "cli/calc_command.h"
#include "cli/exit_codes.h"
#include "cli/terminal_text.h"
#include "core/message_catalog.h"
#include "files/group_file.h"
#include "files/reports.h"
#include "files/settings.h"
#include "platform/program_paths.h"

namespace kombira::cli {

namespace {

using core::Tr;

struct Output {
  std::string option;
  std::string place;  // "-" for standard output, else the absolute path of the file written
};

// The file a name ends in: absolute, with the links of its folder (and of the file itself, which
// the writer follows) resolved, so "x.pdf", "./x.pdf" and a link to it compare equal.
std::string CanonicalPlace(const std::string& path, int links = 0) {
  const QFileInfo info(QString::fromStdString(path));
  if (info.exists()) return info.canonicalFilePath().toStdString();
  // A link to a file not there yet: the writer creates the file it names.
  if (info.isSymLink() && links < 16)
    return CanonicalPlace(info.symLinkTarget().toStdString(), links + 1);
  const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
  if (folder.isEmpty()) return QDir::cleanPath(info.absoluteFilePath()).toStdString();
  return QDir(folder).filePath(info.fileName()).toStdString();
}

void AddFile(std::vector<Output>& outputs, const std::string& option, const std::string& path) {
  // An empty name fails later with its own message.
  if (!path.empty()) outputs.push_back({option, CanonicalPlace(path)});
}

void AddStreamable(std::vector<Output>& outputs, const std::string& option,
                   const std::optional<std::string>& path, const std::string& extension) {
  if (!path) return;
  const std::string name = extension.empty() ? *path : OutputName(*path, extension);
  if (name == "-") {
    outputs.push_back({option, "-"});
  } else {
    AddFile(outputs, option, name);
  }
}

std::vector<Output> CalcOutputs(const CalcOptions& options) {
  std::vector<Output> outputs;
  if (options.json) outputs.push_back({"--json", "-"});
  AddStreamable(outputs, "--out", options.out_path, "");
  AddStreamable(outputs, "--csv", options.csv_path, ".csv");
  AddStreamable(outputs, "--pdf", options.pdf_path, ".pdf");
  if (options.arn_path) AddFile(outputs, "--arn", SaveName(*options.arn_path, ".ARN"));
  if (options.save_base_path)
    AddFile(outputs, "--save-base", SaveName(*options.save_base_path, ".xml"));
  for (const auto& [group, path] : options.save_bet_group_files) {
    AddFile(outputs, "--save-bet-group " + std::to_string(group),
            files::ReplaceShortExtension(path, ".xml"));
  }
  for (const auto& [set, path] : options.save_ratings_files) {
    AddFile(outputs, "--save-ratings " + std::to_string(set),
            files::ReplaceShortExtension(path, ".txt"));
  }
  // The program folder's own files, which a path given above may name too.
  if (options.save_settings)
    AddFile(outputs, "--save-settings", platform::ProgramFile(files::kSettingsFileName));
  if (options.report) {
    const char* name = *options.report == "summary"      ? files::kSummaryReportName
                       : *options.report == "eliminated" ? files::kEliminatedReportName
                                                         : analysis::kFrequencyReportFileName;
    AddFile(outputs, "--report", platform::ProgramFile(name));
  }
  if (options.guarantees && *options.guarantees == "total:all") {
    for (int level = 1; level <= 5; ++level) {
      AddFile(outputs, "--guarantees",
              platform::ProgramFile("KOMBIRA_GARANTIAS_si" + std::to_string(level) + ".txt"));
    }
  }
  return outputs;
}

}  // namespace

std::optional<std::string> SameTargetError(const CalcOptions& options, core::UiLanguage language) {
  const std::vector<Output> outputs = CalcOutputs(options);
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    for (std::size_t j = i + 1; j < outputs.size(); ++j) {
      if (outputs[i].place != outputs[j].place) continue;
      const std::string both = outputs[i].option + Tr(language, " y ", " and ") + outputs[j].option;
      if (outputs[i].place == "-") {
        return both + Tr(language, " escriben las dos en la salida estándar",
                         " both write to standard output");
      }
      return both + Tr(language, " escriben el mismo fichero: ", " write the same file: ") +
             outputs[i].place;
    }
  }
  return std::nullopt;
}

std::string OutputName(const std::string& given, const std::string& extension) {
  return given == "-" ? given : SaveName(given, extension);
}

int WriteOutput(const std::string& path, core::UiLanguage language,
                const std::function<bool(const print::ByteSink&)>& write) {
  OutputTarget target(path, language);
  write([&target](std::string_view bytes) { return target.Write(bytes); });
  return target.Finish() ? kExitOk : kExitFailure;
}

OutputTarget::OutputTarget(const std::string& path, core::UiLanguage language)
    : m_language(language) {
  if (path != "-") m_file.emplace(path, language);
}

bool OutputTarget::Write(std::string_view bytes) {
  if (!m_ok) return false;
  m_ok = m_file ? m_file->Write(bytes)
                : std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size();
  return m_ok;
}

bool OutputTarget::Finish() {
  if (!m_file) return FinishStandardOutput(m_language);
  const files::FileResult written = m_file->Commit();
  if (!written.ok) std::cerr << ForTerminal(written.message) << '\n';
  return written.ok;
}

}  // namespace kombira::cli

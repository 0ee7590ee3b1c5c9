#pragma once

#include <QSaveFile>
#include <memory>
#include <string>
#include <string_view>

#include "core/universe.h"
#include "files/file_result.h"

namespace kombira::files {

// Replaces the file at `path` piece by piece through a temporary file that is renamed into place
// only on Commit: a failed or abandoned write leaves any earlier file as it was, and a large file
// never has to be held in memory whole. `owner_only` makes the file readable and writable by its
// owner alone.
class AtomicFileWriter {
 public:
  AtomicFileWriter(const std::string& path, core::UiLanguage language, bool owner_only = false);
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  // False once anything failed; later writes do nothing.
  bool Write(std::string_view bytes);
  bool Ok() const { return m_result.message.empty(); }
  // Renames the finished file into place (unless a write failed) and gives the outcome; the
  // message reads "could not write FILE: reason" in the user's language.
  FileResult Commit();

 private:
  void Fail(int saved_errno);

  std::unique_ptr<QSaveFile> m_file;
  core::UiLanguage m_language;
  bool m_owner_only;
  FileResult m_result;
};

// Replaces the file at `path` with `bytes` in one AtomicFileWriter pass.
FileResult WriteWholeFile(const std::string& path, std::string_view bytes,
                          core::UiLanguage language = core::kSpanish, bool owner_only = false);

}  // namespace kombira::files

#pragma once

#include <string>
#include <string_view>

#include "core/universe.h"
#include "files/file_result.h"

namespace kombira::files {

// Replaces the file at `path` piece by piece through a temporary file in the same folder that is
// renamed into place only on Commit: a failed or abandoned write leaves any earlier file as it
// was and removes the temporary file, and a large file never has to be held in memory whole.
// Every write, the final flush, the sync and the close are checked before the rename, so a full
// disk or a file size limit fails the save instead of replacing the file with a cut one.
// An existing target that is not a regular file (a folder, a pipe, a device) is refused; a link
// is followed and the file it names is replaced. `owner_only` makes the file readable and
// writable by its owner alone.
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
  void Open(bool owner_only);
  bool Flush();
  void Fail(int saved_errno);
  void Refuse(const std::string& reason);
  void Discard();

  core::UiLanguage m_language;
  std::string m_target;     // the file replaced: `path` with its links followed
  std::string m_temporary;  // empty once removed or renamed into place
  int m_fd = -1;
  std::string m_buffer;
  FileResult m_result;
};

// Replaces the file at `path` with `bytes` in one AtomicFileWriter pass.
FileResult WriteWholeFile(const std::string& path, std::string_view bytes,
                          core::UiLanguage language = core::kSpanish, bool owner_only = false);

}  // namespace kombira::files

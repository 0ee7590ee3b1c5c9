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
// The temporary is named ".NAME.kombira-PID-XXXXXXXX" and locked while its writer lives; it is
// removed on SIGINT, SIGTERM and SIGHUP once the program asks for that
// (RemoveTemporariesOnSignals), and one left by a killed writer goes at the next write into its
// folder (RemoveStaleTemporaries).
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
  int m_lock_fd = -1;  // holds the temporary's lock until the rename
  int m_slot = -1;     // where the signal handler finds the temporary
  std::string m_buffer;
  FileResult m_result;
};

// From now on SIGINT, SIGTERM and SIGHUP first remove the temporary files of the open writers,
// then end the program as the signal would have (its exit status is the signal's); so does
// exit(). A signal the program ignores stays ignored. For the programs' main functions.
void RemoveTemporariesOnSignals();

// Removes from `folder` the temporary files of writers of this program that were killed: files
// of this user named like a writer's temporary whose writer is gone. A temporary of a live writer
// is never removed: it is locked, and its process is alive.
void RemoveStaleTemporaries(const std::string& folder);

// Replaces the file at `path` with `bytes` in one AtomicFileWriter pass.
FileResult WriteWholeFile(const std::string& path, std::string_view bytes,
                          core::UiLanguage language = core::kSpanish, bool owner_only = false);

}  // namespace kombira::files

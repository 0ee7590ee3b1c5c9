#pragma once

#include <QLockFile>
#include <chrono>
#include <functional>
#include <string>

#include "core/universe.h"
#include "files/file_result.h"

namespace kombira::files {

// How long a writer waits for a shared file of the program folder: $KOMBIRA_LOCK_WAIT_SECONDS
// when set to a whole number (scripts and tests shorten it), otherwise 30 seconds.
std::chrono::milliseconds LockWait();

// Holds "FILE.lock" beside a shared file of the program folder (the draw history, the settings)
// for the time of one read-modify-write, so two processes never both read the old file and the
// second write loses the first one's change. A second writer waits up to LockWait() (after
// calling `on_wait` once with a notice in the user's language), then gives up with the reason; a
// lock left by a process that died is broken at once. Released when the object goes.
class FileLock {
 public:
  using WaitNotice = std::function<void(const std::string&)>;

  FileLock(const std::string& path, core::UiLanguage language, const WaitNotice& on_wait = {});
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  bool Locked() const { return m_result.ok; }
  // ok when held; otherwise "could not write FILE: in use by another program (process N) ...".
  const FileResult& Result() const { return m_result; }

 private:
  QLockFile m_lock;
  FileResult m_result;
};

}  // namespace kombira::files

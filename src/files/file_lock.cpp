#include "files/file_lock.h"

#include <QString>
#include <cerrno>

#include "core/message_catalog.h"
#include "platform/input_guard.h"

namespace kombira::files {

namespace {

using core::Tr;

constexpr std::chrono::seconds kDefaultLockWait{30};
// A wait longer than this from the environment is taken for a mistake.
constexpr int kMaxLockWaitSeconds = 3600;

std::string SecondsText(std::chrono::milliseconds wait) {
  return std::to_string((wait.count() + 999) / 1000);
}

}  // namespace

std::chrono::milliseconds LockWait() {
  bool ok = false;
  const int seconds = qEnvironmentVariableIntValue("KOMBIRA_LOCK_WAIT_SECONDS", &ok);
  if (ok && seconds >= 0 && seconds <= kMaxLockWaitSeconds) return std::chrono::seconds(seconds);
  return kDefaultLockWait;
}

FileLock::FileLock(const std::string& path, core::UiLanguage language, const WaitNotice& on_wait)
    : m_lock(QString::fromStdString(path + ".lock")) {
  m_result.path = path;
  // A live writer may hold the lock for as long as a large import takes: only a dead holder makes
  // it stale (QLockFile checks the process of the same host).
  m_lock.setStaleLockTime(0);
  const std::chrono::milliseconds wait = LockWait();
  // QLockFile gives no reason when it cannot make the lock file (a full disk, a read-only
  // folder); the failed call's errno does.
  errno = 0;
  bool locked = m_lock.tryLock(0);
  const int create_errno = errno;
  if (!locked && m_lock.error() == QLockFile::LockFailedError && wait.count() > 0) {
    if (on_wait) {
      on_wait(platform::FileReason(path, Tr(language,
                                            "otro programa lo está escribiendo; se "
                                            "espera hasta ",
                                            "another program is writing it; waiting up to ") +
                                             SecondsText(wait) + " s ..."));
    }
    locked = m_lock.tryLock(wait);
  }
  if (locked) {
    m_result.ok = true;
    return;
  }
  std::string reason;
  if (m_lock.error() == QLockFile::LockFailedError) {
    qint64 pid = 0;
    QString host;
    QString application;
    const std::string holder =
        m_lock.getLockInfo(&pid, &host, &application)
            ? Tr(language, " (proceso ", " (process ") + std::to_string(pid) + ")"
            : std::string();
    reason =
        Tr(language, "en uso por otro programa", "in use by another program") + holder +
        Tr(language, " durante más de ", " for more than ") + SecondsText(wait) +
        Tr(language, " s; inténtelo de nuevo cuando termine", " s; try again when it has finished");
  } else if (create_errno != 0) {
    reason = platform::ErrnoReason(create_errno, language);
  } else {
    reason =
        Tr(language, "no se pudo crear el fichero de bloqueo ", "could not create the lock file ") +
        m_lock.fileName().toStdString();
  }
  m_result.reason = platform::FileReason(path, reason);
  m_result.message = Tr(language, "no se pudo escribir ", "could not write ") + m_result.reason;
}

}  // namespace kombira::files

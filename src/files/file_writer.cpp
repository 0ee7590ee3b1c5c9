#include "files/file_writer.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <random>

#include "core/message_catalog.h"
#include "platform/input_guard.h"

namespace kombira::files {

namespace {

namespace fs = std::filesystem;

// Small writes are gathered up to this size; each piece then goes to the disk in one checked
// write.
constexpr std::size_t kBufferBytes = 64 * 1024;
// More links in a row than this are taken for a loop, as the system does.
constexpr int kMaxLinks = 40;

// A temporary file is named ".NAME.kombira-PID-XXXXXXXX": hidden beside its target, and
// recognisable as this program's, with the process that writes it.
constexpr std::string_view kTemporaryMark = ".kombira-";
constexpr std::size_t kSuffixChars = 8;
constexpr char kSuffixDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
// The longest name a folder holds.
constexpr std::size_t kNameMax = 255;
// A temporary whose lock is free while its process number is in use is left alone this long: it
// may be a writer's that has not taken its lock yet. Older, the number belongs to another
// process now.
constexpr time_t kReusedNumberSeconds = 60;

constexpr int kCleanupSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The temporary files of this process's open writers, where a signal handler can find them: a
// fixed table of atomics, since the handler may interrupt any code of any thread. Global
// because a handler reaches nothing else.
constexpr int kSlots = 64;
constexpr std::size_t kSlotPathBytes = 4096;
enum SlotState : int { kSlotFree, kSlotFilling, kSlotInUse };
struct TemporarySlot {
  std::atomic<int> state{kSlotFree};
  // A child forked and not yet replaced by another program runs the handler too; only the
  // writing process removes the file.
  pid_t owner = 0;
  char path[kSlotPathBytes];
};
static_assert(std::atomic<int>::is_always_lock_free);
TemporarySlot g_open_temporaries[kSlots];

// The slot that now names `path`, or -1 when the path is too long or every slot is taken (such a
// temporary is still removed by the next write's sweep once its writer is gone).
int RememberTemporary(const std::string& path) {
  if (path.size() >= kSlotPathBytes) return -1;
  for (int i = 0; i < kSlots; ++i) {
    TemporarySlot& slot = g_open_temporaries[i];
    int expected = kSlotFree;
    if (!slot.state.compare_exchange_strong(expected, kSlotFilling)) continue;
    std::memcpy(slot.path, path.c_str(), path.size() + 1);
    slot.owner = ::getpid();
    slot.state.store(kSlotInUse);
    return i;
  }
  return -1;
}

void ForgetTemporary(int slot) {
  if (slot >= 0) g_open_temporaries[slot].state.store(kSlotFree);
}

// Async-signal-safe: atomics, getpid and unlink only.
void RemoveOpenTemporaries() {
  const pid_t self = ::getpid();
  for (TemporarySlot& slot : g_open_temporaries) {
    if (slot.state.load() == kSlotInUse && slot.owner == self) ::unlink(slot.path);
  }
}

void RemoveTemporariesAndStop(int signal_number) {
  RemoveOpenTemporaries();
  // Then the default action, so the program ends with the signal's own status.
  ::signal(signal_number, SIG_DFL);
  ::raise(signal_number);
}

// Holds back the cleanup signals while a temporary file is created and remembered, so none can
// end the program between the two.
class CleanupSignalsHeld {
 public:
  CleanupSignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (const int signal_number : kCleanupSignals) sigaddset(&held, signal_number);
    pthread_sigmask(SIG_BLOCK, &held, &m_previous);
  }
  ~CleanupSignalsHeld() { pthread_sigmask(SIG_SETMASK, &m_previous, nullptr); }
  CleanupSignalsHeld(const CleanupSignalsHeld&) = delete;
  CleanupSignalsHeld& operator=(const CleanupSignalsHeld&) = delete;

 private:
  sigset_t m_previous{};
};

// Writes all of `size` bytes, going on after interrupted and partial writes; errno tells why it
// failed.
bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A write that takes nothing and gives no reason would loop forever: the disk is full.
    if (written == 0) {
      errno = ENOSPC;
      return false;
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

std::string RandomSuffix() {
  static thread_local std::mt19937_64 generator(
      std::random_device{}() ^
      static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  std::string suffix(kSuffixChars, '0');
  for (char& c : suffix) c = kSuffixDigits[generator() % (sizeof kSuffixDigits - 1)];
  return suffix;
}

// A new temporary name for `file_name`; a long name is cut so the whole fits in a folder.
std::string TemporaryName(const std::string& file_name) {
  std::string tail(kTemporaryMark);
  tail += std::to_string(::getpid());
  tail += '-';
  tail += RandomSuffix();
  std::string name(1, '.');
  name.append(file_name, 0, kNameMax - 1 - tail.size());
  return name + tail;
}

// The process number of the writer of `name` when it is one of this program's temporary files,
// otherwise 0.
pid_t WriterOf(std::string_view name) {
  if (name.empty() || name.front() != '.') return 0;
  const std::size_t mark = name.rfind(kTemporaryMark);
  if (mark == std::string_view::npos || mark == 0) return 0;
  const std::string_view tail = name.substr(mark + kTemporaryMark.size());
  const std::size_t dash = tail.find('-');
  if (dash == std::string_view::npos || dash == 0 || dash > 9 ||
      tail.size() != dash + 1 + kSuffixChars) {
    return 0;
  }
  pid_t pid = 0;
  for (const char c : tail.substr(0, dash)) {
    if (c < '0' || c > '9') return 0;
    pid = pid * 10 + (c - '0');
  }
  for (const char c : tail.substr(dash + 1)) {
    if (std::string_view(kSuffixDigits).find(c) == std::string_view::npos) return 0;
  }
  return pid;
}

// Whether the writer of the temporary open as `fd` is gone. A live writer holds a lock on its
// file until the file is renamed into place, so a free lock means the writer is gone, unless
// its process is alive and the file young (it may be taking the lock) or the file system keeps
// no locks (then the process number alone tells).
bool WriterGone(int fd, pid_t pid, const struct stat& info) {
  const bool alive = ::kill(pid, 0) == 0 || errno == EPERM;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) return errno != EWOULDBLOCK && !alive;
  return !alive || std::time(nullptr) - info.st_mtime > kReusedNumberSeconds;
}

}  // namespace

void RemoveTemporariesOnSignals() {
  static std::once_flag once;
  std::call_once(once, [] {
    for (const int signal_number : kCleanupSignals) {
      struct sigaction current {};
      // A signal the program was told to ignore (nohup) stays ignored.
      if (::sigaction(signal_number, nullptr, &current) != 0 ||
          (current.sa_flags & SA_SIGINFO) != 0 || current.sa_handler != SIG_DFL) {
        continue;
      }
      struct sigaction action {};
      action.sa_handler = RemoveTemporariesAndStop;
      sigemptyset(&action.sa_mask);
      for (const int other : kCleanupSignals) sigaddset(&action.sa_mask, other);
      ::sigaction(signal_number, &action, nullptr);
    }
    // exit() from anywhere (a lost display connection among them) abandons the open writes too.
    std::atexit(RemoveOpenTemporaries);
  });
}

void RemoveStaleTemporaries(const std::string& folder) {
  DIR* listing = ::opendir(folder.empty() ? "." : folder.c_str());
  if (listing == nullptr) return;
  const int folder_fd = ::dirfd(listing);
  while (const dirent* entry = ::readdir(listing)) {
    const pid_t pid = WriterOf(entry->d_name);
    if (pid <= 0) continue;
    const int fd =
        ::openat(folder_fd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat info {};
    struct stat named {};
    // Only a regular file of this user's, still under the name it was opened by.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
        WriterGone(fd, pid, info) &&
        ::fstatat(folder_fd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        named.st_ino == info.st_ino && named.st_dev == info.st_dev) {
      ::unlinkat(folder_fd, entry->d_name, 0);
    }
    ::close(fd);
  }
  ::closedir(listing);
}

AtomicFileWriter::AtomicFileWriter(const std::string& path, core::UiLanguage language,
                                   bool owner_only)
    : m_language(language) {
  m_result.path = path;
  if (path.empty()) {
    // Asked to write, but no name was given: that is a failure the user must hear of.
    m_result.reason =
        core::Tr(language, "no se ha indicado el nombre del fichero", "no file name was given");
    m_result.message =
        core::Tr(language, "no se pudo escribir: ", "could not write: ") + m_result.reason;
    return;
  }
  Open(owner_only);
}

AtomicFileWriter::~AtomicFileWriter() { Discard(); }

void AtomicFileWriter::Open(bool owner_only) {
  // A link is followed to the file it names, so the link itself stays a link.
  m_target = m_result.path;
  for (int links = 0;; ++links) {
    struct stat entry {};
    if (::lstat(m_target.c_str(), &entry) != 0 || !S_ISLNK(entry.st_mode)) break;
    if (links == kMaxLinks) return Fail(ELOOP);
    std::error_code error;
    const fs::path points_to = fs::read_symlink(m_target, error);
    if (error) return Fail(error.value());
    m_target = (fs::path(m_target).parent_path() / points_to).string();
  }

  struct stat existing {};
  const bool exists = ::stat(m_target.c_str(), &existing) == 0;
  if (!exists && errno != ENOENT) return Fail(errno);
  if (exists) {
    if (S_ISDIR(existing.st_mode)) return Fail(EISDIR);
    // Renaming over a pipe or a device would replace the node itself (/dev/null among them).
    if (!S_ISREG(existing.st_mode))
      return Refuse(core::Tr(m_language, "no es un fichero normal", "not a regular file"));
    if (::access(m_target.c_str(), W_OK) != 0) return Fail(errno);
  }

  const fs::path target(m_target);
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  // What killed writers left here goes first.
  RemoveStaleTemporaries(folder.string());
  {
    CleanupSignalsHeld held;
    // The temporary file starts private; it takes the earlier file's permissions before any
    // content arrives.
    for (int attempt = 0; m_fd < 0 && attempt < 100; ++attempt) {
      const std::string candidate = (folder / TemporaryName(target.filename().string())).string();
      m_fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                    owner_only || exists ? 0600 : 0666);
      if (m_fd >= 0) {
        m_temporary = candidate;
        m_slot = RememberTemporary(candidate);
      } else if (errno != EEXIST) {
        return Fail(errno);
      }
    }
  }
  if (m_fd < 0) return Fail(EEXIST);
  // The lock tells a sweep that the writer lives. It is held through a second descriptor until
  // the rename, since the first is closed (and its close checked) before it.
  if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0) m_lock_fd = ::fcntl(m_fd, F_DUPFD_CLOEXEC, 0);
  if (exists && !owner_only && ::fchmod(m_fd, existing.st_mode & 07777) != 0) return Fail(errno);
  m_buffer.reserve(kBufferBytes);
}

void AtomicFileWriter::Discard() {
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
  if (!m_temporary.empty()) ::unlink(m_temporary.c_str());
  m_temporary.clear();
  ForgetTemporary(m_slot);
  m_slot = -1;
  if (m_lock_fd >= 0) ::close(m_lock_fd);
  m_lock_fd = -1;
}

void AtomicFileWriter::Fail(int saved_errno) {
  Refuse(platform::ErrnoReason(saved_errno, m_language));
}

void AtomicFileWriter::Refuse(const std::string& reason) {
  if (!m_result.message.empty()) return;
  m_result.reason = platform::FileReason(m_result.path, reason);
  m_result.message =
      core::Tr(m_language, "no se pudo escribir ", "could not write ") + m_result.reason;
  Discard();
}

bool AtomicFileWriter::Flush() {
  if (!WriteAll(m_fd, m_buffer.data(), m_buffer.size())) Fail(errno);
  m_buffer.clear();
  return Ok();
}

bool AtomicFileWriter::Write(std::string_view bytes) {
  if (!Ok() || m_fd < 0) return false;
  if (m_buffer.size() + bytes.size() > kBufferBytes && !Flush()) return false;
  if (bytes.size() < kBufferBytes) {
    m_buffer.append(bytes);
  } else if (!WriteAll(m_fd, bytes.data(), bytes.size())) {
    Fail(errno);
  }
  return Ok();
}

FileResult AtomicFileWriter::Commit() {
  if (Ok() && m_fd < 0) Fail(EBADF);
  if (Ok() && Flush()) {
    // The data must be on the disk before the name moves; a file system that cannot sync
    // says so with EINVAL and is not a failure of this write.
    if (::fsync(m_fd) != 0 && errno != EINVAL && errno != ENOTSUP) Fail(errno);
  }
  if (Ok()) {
    const int closed = ::close(m_fd);
    m_fd = -1;
    if (closed != 0 && errno != EINTR) Fail(errno);
  }
  if (Ok()) {
    if (::rename(m_temporary.c_str(), m_target.c_str()) != 0)
      Fail(errno);
    else
      m_temporary.clear();
  }
  Discard();
  m_result.ok = Ok();
  return m_result;
}

FileResult WriteWholeFile(const std::string& path, std::string_view bytes,
                          core::UiLanguage language, bool owner_only) {
  AtomicFileWriter writer(path, language, owner_only);
  writer.Write(bytes);
  return writer.Commit();
}

}  // namespace kombira::files

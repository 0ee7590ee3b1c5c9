#include "files/file_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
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
  constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::string suffix(8, '0');
  for (char& c : suffix) c = kDigits[generator() % (sizeof kDigits - 1)];
  return suffix;
}

}  // namespace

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
  std::string stem(1, '.');
  stem.append(target.filename().string()).push_back('.');
  // The temporary file starts private; it takes the earlier file's permissions before any
  // content arrives.
  for (int attempt = 0; m_fd < 0 && attempt < 100; ++attempt) {
    const std::string candidate = (folder / (stem + RandomSuffix())).string();
    m_fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                  owner_only || exists ? 0600 : 0666);
    if (m_fd >= 0)
      m_temporary = candidate;
    else if (errno != EEXIST)
      return Fail(errno);
  }
  if (m_fd < 0) return Fail(EEXIST);
  if (exists && !owner_only && ::fchmod(m_fd, existing.st_mode & 07777) != 0) return Fail(errno);
  m_buffer.reserve(kBufferBytes);
}

void AtomicFileWriter::Discard() {
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
  if (!m_temporary.empty()) ::unlink(m_temporary.c_str());
  m_temporary.clear();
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

#include "files/file_writer.h"

#include <QString>
#include <cerrno>

#include "core/message_catalog.h"
#include "platform/input_guard.h"

namespace kombira::files {

AtomicFileWriter::AtomicFileWriter(const std::string& path, core::UiLanguage language,
                                   bool owner_only)
    : m_file(std::make_unique<QSaveFile>(QString::fromStdString(path))),
      m_language(language),
      m_owner_only(owner_only) {
  m_result.path = path;
  errno = 0;
  if (path.empty()) {
    // Asked to write, but no name was given: that is a failure the user must hear of.
    m_result.reason =
        core::Tr(language, "no se ha indicado el nombre del fichero", "no file name was given");
    m_result.message =
        core::Tr(language, "no se pudo escribir: ", "could not write: ") + m_result.reason;
  } else if (!m_file->open(QIODevice::WriteOnly)) {
    Fail(errno);
  }
}

AtomicFileWriter::~AtomicFileWriter() {
  if (m_file->isOpen()) m_file->cancelWriting();
}

void AtomicFileWriter::Fail(int saved_errno) {
  if (!m_result.message.empty()) return;
  m_result.reason =
      platform::FileReason(m_result.path, platform::SystemReason(saved_errno, *m_file, m_language));
  m_result.message =
      core::Tr(m_language, "no se pudo escribir ", "could not write ") + m_result.reason;
  if (m_file->isOpen()) m_file->cancelWriting();
}

bool AtomicFileWriter::Write(std::string_view bytes) {
  if (!Ok()) return false;
  errno = 0;
  if (m_file->write(bytes.data(), static_cast<qint64>(bytes.size())) !=
      static_cast<qint64>(bytes.size())) {
    Fail(errno);
  }
  return Ok();
}

FileResult AtomicFileWriter::Commit() {
  if (Ok() && m_owner_only) {
    errno = 0;
    if (!m_file->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) Fail(errno);
  }
  if (Ok()) {
    errno = 0;
    if (!m_file->commit()) Fail(errno);
  }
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

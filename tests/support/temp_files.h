#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <string>

namespace kombira::testing {

// A test with its own temporary folder: names inside it, files written into it and read back.
class TempFilesTest : public ::testing::Test {
 protected:
  std::string PathOf(const std::string& name) const {
    return m_dir.filePath(QString::fromStdString(name)).toStdString();
  }
  std::string Put(const std::string& name, const std::string& text) {
    const std::string path = PathOf(name);
    QFile file(QString::fromStdString(path));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.data(), static_cast<qint64>(text.size()));
    return path;
  }
  static std::string Contents(const std::string& path) {
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "<missing>";
  }

  QTemporaryDir m_dir;
};

}  // namespace kombira::testing

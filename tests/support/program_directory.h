#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

namespace kombira::testing {

// Each test gets an empty program directory of its own: settings or reports written by one test
// must not reach the next, nor the user's own folder. The earlier directory comes back after it.
class ProgramDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_home.isValid());
    m_old_home = qgetenv("KOMBIRA_HOME");
    qputenv("KOMBIRA_HOME", m_home.path().toUtf8());
  }
  void TearDown() override { qputenv("KOMBIRA_HOME", m_old_home); }

  QString Home() const { return m_home.path(); }
  QString HomeFile(const QString& name) const { return m_home.filePath(name); }

 private:
  QTemporaryDir m_home;
  QByteArray m_old_home;
};

}  // namespace kombira::testing

#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

namespace kombira::testing {

// Calls `check(name, bytes)` for every stored fuzz input of a target (tests/data/fuzz/<target>),
// each under a trace of its file name. A target without stored inputs fails the test.
template <typename Check>
void ForEachStoredFuzzInput(const char* target, Check check) {
  const QDir folder(QString(KOMBIRA_TEST_DATA_DIR) + "/fuzz/" + target);
  const QStringList names = folder.entryList(QDir::Files);
  ASSERT_FALSE(names.isEmpty()) << "no stored inputs for " << target;
  for (const QString& name : names) {
    SCOPED_TRACE(name.toStdString());
    QFile file(folder.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    check(name, file.readAll());
  }
}

}  // namespace kombira::testing

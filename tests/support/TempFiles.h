#pragma once
// A private temporary folder for tests that read and write files, with raw byte access.
#include "platform/rtl/Types.h"
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tarvik::test {

class TempFiles {
public:
    // A file name in the folder (the file itself is not made).
    String PathOf(const char* name) const { return FromUtf8(fDir.filePath(name).toStdString()); }
    static void WriteBytes(const String& path, const QByteArray& bytes)
    {
        QFile f(QString::fromStdU16String(path));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static QByteArray ReadBytes(const String& path)
    {
        QFile f(QString::fromStdU16String(path));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

protected:
    QTemporaryDir fDir;
};

} // namespace tarvik::test

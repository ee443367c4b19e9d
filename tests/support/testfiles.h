#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <unistd.h>

// Reading and writing test files directly, without the code under test.

inline QByteArray ReadRaw(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<cannot open>");
    return file.readAll();
}

inline bool WriteRaw(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Permission bits do not stop root, so tests that rely on them skip there.
inline bool RunningAsRoot()
{
    return geteuid() == 0;
}

#include "namevalue/datafile.h"

#include "namevalue/codepage.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

QStringList SplitLines(const QString& text)
{
    QStringList lines;
    const qsizetype length = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < length; ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < length && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < length)
        lines.append(text.mid(start));
    return lines;
}

ReadResult ReadDataFile(const QString& path)
{
    ReadResult result;
    if (QFileInfo(path).isDir()) {
        result.error = QStringLiteral("Is a directory");
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = file.errorString();
        return result;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        result.error = file.errorString();
        return result;
    }
    result.lines = SplitLines(DecodeCp1252(bytes));
    result.ok = true;
    return result;
}

bool WriteAllBytes(QIODevice& device, const QByteArray& bytes, QString* error)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        const qint64 n = device.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0) {
            if (error)
                *error = device.errorString();
            return false;
        }
        written += n;
    }
    return true;
}

bool SaveDataFile(const QString& path, const QByteArray& bytes, QString* error)
{
    const QFileInfo info(path);
    // isWritable() asks the system whether this process may write, which is
    // always yes for root; a file without any write permission is refused
    // too, so that a file marked read-only stays as it is for every user.
    constexpr QFileDevice::Permissions kAnyWrite =
        QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    const bool readOnly =
        info.exists() && (!info.isWritable() || !(info.permissions() & kAnyWrite));
    if (info.isDir() || readOnly) {
        if (error)
            *error = info.isDir() ? QStringLiteral("Is a directory")
                                  : QStringLiteral("Permission denied");
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    if (!WriteAllBytes(file, bytes, error)) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

QString ReadFailureMessage(const QString& fileName, const QString& reason)
{
    return QStringLiteral("cannot read %1 - %2").arg(fileName, reason);
}

QString SaveFailureMessage(const QString& fileName, const QString& reason)
{
    return QStringLiteral("cannot save %1 - %2").arg(fileName, reason);
}

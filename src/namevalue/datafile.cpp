#include "namevalue/datafile.h"

#include "namevalue/codepage.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

QStringList SplitLines(const QString& text)
{
    QStringList lines;
    const qsizetype length = text.size();
    // The next CR and the next LF at or after start, each found with Qt's
    // own search and looked for again only once it has been passed.
    qsizetype cr = text.indexOf(u'\r');
    qsizetype lf = text.indexOf(u'\n');
    qsizetype start = 0;
    while (cr >= 0 || lf >= 0) {
        const qsizetype end = cr < 0 ? lf : lf < 0 ? cr : std::min(cr, lf);
        lines.append(text.sliced(start, end - start));
        start = end == cr && lf == end + 1 ? end + 2 : end + 1;
        if (cr >= 0 && cr < start)
            cr = text.indexOf(u'\r', start);
        if (lf >= 0 && lf < start)
            lf = text.indexOf(u'\n', start);
    }
    if (start < length)
        lines.append(text.sliced(start));
    return lines;
}

namespace {
const QString kIsDirectory = QStringLiteral("Is a directory");
// Only regular files are data files: opening a named pipe waits for a writer
// that may never come, and a device such as /dev/zero never ends.
const QString kNotRegular = QStringLiteral("Not a regular file");
} // namespace

ReadResult ReadDataFile(const QString& path)
{
    ReadResult result;
    const QFileInfo info(path);
    if (info.isDir() || (info.exists() && !info.isFile())) {
        result.error = info.isDir() ? kIsDirectory : kNotRegular;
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
    auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    const QFileInfo info(path);
    if (info.isDir())
        return fail(kIsDirectory);
    if (info.exists()) {
        if (!info.isFile())
            return fail(kNotRegular);
        // QSaveFile replaces the file by a rename, which asks only the
        // directory. Opening the file to append changes nothing in it and
        // gives the system's reason when this process may not write it (a
        // read-only file system, no permission). Root may write any file,
        // but one without any write permission stays as it is for every user.
        QFile probe(path);
        if (!probe.open(QIODevice::WriteOnly | QIODevice::Append))
            return fail(probe.errorString());
        probe.close();
        constexpr QFileDevice::Permissions kAnyWrite =
            QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
        if (!(info.permissions() & kAnyWrite))
            return fail(QStringLiteral("Permission denied"));
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    if (!WriteAllBytes(file, bytes, error)) {
        file.cancelWriting();
        return false;
    }
    // commit() does not check that the bytes still in the buffer reach the
    // file: on a full disk it would replace the old file with a cut one. So
    // the buffer is written out, and checked, first.
    if (!file.flush()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return fail(reason);
    }
    if (!file.commit())
        return fail(file.errorString());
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

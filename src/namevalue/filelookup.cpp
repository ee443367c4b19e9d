#include "namevalue/filelookup.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>

#include <dirent.h>
#include <sys/stat.h>

namespace {
constexpr QDir::Filters kAllEntries =
    QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;
}

QString FindEntryNoCase(const QString& directory, const QString& fileName)
{
    if (fileName.isEmpty())
        return QString();
    const QFileInfo exact(QDir(directory), fileName);
    if (exact.exists() || exact.isSymLink())
        return fileName;
    QDirIterator it(directory, kAllEntries);
    while (it.hasNext()) {
        it.next();
        const QString name = it.fileName();
        if (name.compare(fileName, Qt::CaseInsensitive) == 0)
            return name;
    }
    return QString();
}

QStringList ListQmbFiles(const QString& directory)
{
    // Read entry by entry from the directory itself: a folder may hold
    // 100,000 programs, and only an entry whose kind the directory does
    // not say (or a link) is looked at further, to leave directories out.
    QStringList names;
    const QByteArray path = QFile::encodeName(directory);
    DIR* folder = ::opendir(path.constData());
    if (!folder)
        return names;
    while (const dirent* entry = ::readdir(folder)) {
        const char* raw = entry->d_name;
        const size_t length = std::strlen(raw);
        if (length < 4 || qstrnicmp(raw + length - 4, ".qmb", 4) != 0)
            continue;
        if (entry->d_type == DT_DIR)
            continue;
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            // A link to a directory is a directory; a broken link is listed,
            // as anything else that is not a directory is.
            struct stat info = {};
            const QByteArray full = path + '/' + QByteArray(raw, qsizetype(length));
            if (::stat(full.constData(), &info) == 0 && S_ISDIR(info.st_mode))
                continue;
        }
        // A name the file system's encoding cannot read is no name the
        // program could open the file by; it is left out. A name in ASCII
        // is the same in every encoding a file system uses.
        const QByteArrayView bytes(raw, qsizetype(length));
        if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; })) {
            names.append(QString::fromLatin1(bytes));
            continue;
        }
        const QString name = QFile::decodeName(bytes.toByteArray());
        if (QFile::encodeName(name) != bytes)
            continue;
        names.append(name);
    }
    ::closedir(folder);
    return names;
}

QStringList ListQmbFolders(const QString& directory)
{
    QStringList names;
    QDirIterator it(directory, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        it.next();
        const QString name = it.fileName();
        // QDir::System lets broken links and named pipes through as well;
        // those are files that fail to read, and are reported as such.
        if (name.endsWith(QStringLiteral(".qmb"), Qt::CaseInsensitive) && it.fileInfo().isDir())
            names.append(name);
    }
    return names;
}

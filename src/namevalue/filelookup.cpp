#include "namevalue/filelookup.h"

#include <QDirIterator>
#include <QFileInfo>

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
    QStringList names;
    QDirIterator it(directory, QDir::Files | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        it.next();
        const QString name = it.fileName();
        if (name.endsWith(QStringLiteral(".qmb"), Qt::CaseInsensitive))
            names.append(name);
    }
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

/*
 * Decides whether an export's output would land on a protected data file. The cheap test on names
 * comes first, for the path itself and for what a link leads to; only then are device and inode
 * numbers compared, which also finds hard links and other paths to the same file.
 */
#include "namevalue/datatarget.h"

#include "namevalue/filelookup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

bool HasDataFileName(const QString& path)
{
    return QFileInfo(path).fileName().endsWith(QStringLiteral(".qmb"), Qt::CaseInsensitive);
}

} // namespace

DataFileTargets::DataFileTargets(QStringList dataFiles) : dataFiles_(std::move(dataFiles)) {}

DataFileTargets DataFileTargets::OfFolder(const QString& folder)
{
    const QDir dir(folder);
    QStringList paths;
    for (const QString& name : ListQmbFiles(folder))
        paths.append(dir.filePath(name));
    return DataFileTargets(paths);
}

bool DataFileTargets::Includes(const QString& output) const
{
    const QFileInfo out(output);
    // The name alone decides, so "new.QMB" is refused even when no such file exists yet.
    if (HasDataFileName(output))
        return true;
    // A link to a .qmb file, through any chain of links; one that leads to
    // nothing yet would make the .qmb file it names.
    if (out.isSymLink() &&
        (HasDataFileName(out.canonicalFilePath()) || HasDataFileName(out.symLinkTarget())))
        return true;
    struct stat o;
    // stat follows links, so a link is compared as its target; an output that does not exist yet
    // has no identity to match.
    if (::stat(QFile::encodeName(output).constData(), &o) != 0)
        return false;
    // Filled before the loop, so that even an empty result counts as looked up and later calls
    // reuse it.
    if (!identities_) {
        identities_.emplace();
        for (const QString& file : dataFiles_) {
            struct stat i;
            if (::stat(QFile::encodeName(file).constData(), &i) == 0)
                identities_->append({i.st_dev, i.st_ino});
        }
    }
    return identities_->contains(std::pair{o.st_dev, o.st_ino});
}

QString DataFileTargetMessage(const QString& fileName)
{
    return QStringLiteral("cannot export to %1 - it is one of the folder's data files")
        .arg(fileName);
}

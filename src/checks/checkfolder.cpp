/*
 * Turns folders and arguments into ordered lists of paths and checks those files one after the
 * other. Within a folder the author files come first. A program file is checked against the link
 * of the author file in its own folder, which is looked up once per folder and run.
 */
#include "checks/checkfolder.h"

#include "model/authorrecord.h"
#include "namevalue/filelookup.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

namespace {

// Name order whatever the letter case, and the same order every time.
void SortNames(QStringList& names)
{
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        // Abc and abc are equal when folded, and std::sort may leave equals in either order, so
        // the exact comparison settles them.
        return folded != 0 ? folded < 0 : a < b;
    });
}

QStringList PathsIn(const QString& directory, const QStringList& names)
{
    const QDir dir(directory);
    QStringList paths;
    paths.reserve(names.size());
    // For the folder "." the bare name is kept, where filePath would put "./" in front.
    for (const QString& name : names)
        paths.append(directory == QStringLiteral(".") ? name : dir.filePath(name));
    return paths;
}

} // namespace

QStringList FolderCheckNames(const QString& directory)
{
    QStringList names = ListQmbFiles(directory);
    SortNames(names);
    // Must follow the sort: the stable partition keeps the name order within both groups.
    std::stable_partition(names.begin(), names.end(),
                          [](const QString& name) { return IsAuthorFileName(name); });
    return names;
}

QStringList FolderCheckFiles(const QString& directory, QStringList* skipped)
{
    const QStringList names = FolderCheckNames(directory);
    // A null pointer skips the listing of subfolders; otherwise the caller's list is replaced, not
    // extended.
    if (skipped) {
        QStringList folders = ListQmbFolders(directory);
        SortNames(folders);
        *skipped = PathsIn(directory, folders);
    }
    return PathsIn(directory, names);
}

FileArguments FilesOfArguments(const QStringList& arguments)
{
    FileArguments result;
    for (const QString& argument : arguments) {
        // A path that does not exist is no folder either, so it stays in the list as a file.
        if (!QFileInfo(argument).isDir()) {
            result.files.append(argument);
            continue;
        }
        QStringList folders;
        const QStringList inside = FolderCheckFiles(argument, &folders);
        result.skippedFolders += folders;
        // A folder that holds only subfolders counts as empty, and its subfolders are still listed
        // as skipped.
        if (inside.isEmpty())
            result.emptyFolders.append(argument);
        result.files += inside;
    }
    return result;
}

QList<FileCheck> CheckFiles(const QStringList& paths, const QDate& today)
{
    QList<FileCheck> checks;
    checks.reserve(paths.size());
    ForEachFileCheck(paths, today, [&checks](FileCheck& check) { checks.append(check); });
    return checks;
}

void ForEachFileCheck(const QStringList& paths, const QDate& today,
                      const std::function<void(FileCheck&)>& done)
{
    // An empty optional is stored as well, so a folder without an author file is not searched
    // again for its next program.
    QHash<QString, std::optional<qint32>> linkOfFolder;
    auto authorLink = [&linkOfFolder](const QString& path) {
        // The absolute folder lets a bare name and a full path share one entry.
        const QString folder = QFileInfo(path).absolutePath();
        auto it = linkOfFolder.find(folder);
        if (it == linkOfFolder.end()) {
            const QString found = FindEntryNoCase(folder, kAuthorFileName);
            it = linkOfFolder.insert(folder, found.isEmpty()
                                                 ? std::nullopt
                                                 : AuthorLinkOf(QDir(folder).filePath(found)));
        }
        return *it;
    };
    for (const QString& path : paths) {
        FileCheck check = IsAuthorFileName(path) ? CheckAuthorFile(path, today)
                                                 : CheckProgramFile(path, authorLink(path), today);
        // The check lives only for this turn of the loop, so the callback must copy or move what
        // it keeps.
        done(check);
    }
}

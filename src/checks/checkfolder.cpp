#include "checks/checkfolder.h"

#include "model/authorrecord.h"
#include "namevalue/filelookup.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

QStringList FolderCheckFiles(const QString& directory)
{
    QStringList names = ListQmbFiles(directory);
    // Name order whatever the letter case, and the same order every time.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    std::stable_partition(names.begin(), names.end(),
                          [](const QString& name) { return IsAuthorFileName(name); });
    const QDir dir(directory);
    QStringList paths;
    paths.reserve(names.size());
    for (const QString& name : names)
        paths.append(directory == QStringLiteral(".") ? name : dir.filePath(name));
    return paths;
}

QList<FileCheck> CheckFiles(const QStringList& paths, const QDate& today)
{
    QHash<QString, std::optional<qint32>> linkOfFolder;
    auto authorLink = [&linkOfFolder](const QString& path) {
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
    QList<FileCheck> checks;
    checks.reserve(paths.size());
    for (const QString& path : paths) {
        if (IsAuthorFileName(path))
            checks.append(CheckAuthorFile(path, today));
        else
            checks.append(CheckProgramFile(path, authorLink(path), today));
    }
    return checks;
}

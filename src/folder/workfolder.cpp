/*
 * Finds, remembers and displays the work folder; the remembered one lives in the user's settings
 * under a single key.
 */
#include "folder/workfolder.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace {
// In the program's settings file (core/programsettings.h).
const QString kFolderKey = QStringLiteral("folder");
} // namespace

QString DefaultWorkFolder()
{
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Without a documents folder the result is cfm directly in the home folder.
    if (documents.isEmpty())
        documents = QDir::homePath();
    return QDir(documents).filePath(QStringLiteral("cfm"));
}

QString RememberedWorkFolder()
{
    const QSettings settings;
    return settings.value(kFolderKey).toString();
}

bool RememberWorkFolder(const QString& folder)
{
    QSettings settings;
    settings.setValue(kFolderKey, folder);
    // Writes the setting out now, so that the status below covers the write itself.
    settings.sync();
    return settings.status() == QSettings::NoError;
}

QString ShownFolder(const QString& folder)
{
    const QString path = QDir::cleanPath(folder);
    const QString home = QDir::cleanPath(QDir::homePath());
    // The slash in the comparison keeps neighbours apart: with home /home/u, /home/u/cfm becomes
    // ~/cfm, while /home/u2/cfm stays whole.
    QString shown = path;
    if (path == home)
        shown = QStringLiteral("~");
    else if (home != QStringLiteral("/") && path.startsWith(home + u'/'))
        shown = QStringLiteral("~") + path.mid(home.size());
    return QDir::toNativeSeparators(shown);
}

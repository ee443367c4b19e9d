#include "core/programsettings.h"

#include <QCoreApplication>
#include <QFile>
#include <QSettings>

namespace {
const QString kName = QStringLiteral("cfm");
} // namespace

void SetProgramNames()
{
    QCoreApplication::setOrganizationName(kName);
    QCoreApplication::setApplicationName(kName);
}

void TakeOverOldSettings()
{
    const QSettings old(QSettings::IniFormat, QSettings::UserScope, kName, kName);
    const QString oldPath = old.fileName();
    if (!QFile::exists(oldPath))
        return;
    QSettings settings;
    if (settings.fileName() == oldPath)
        return;
    for (const QString& key : old.allKeys())
        if (!settings.contains(key))
            settings.setValue(key, old.value(key));
    settings.sync();
    // The old file goes only when its values were read and are now written.
    if (settings.status() == QSettings::NoError && old.status() == QSettings::NoError)
        QFile::remove(oldPath);
}

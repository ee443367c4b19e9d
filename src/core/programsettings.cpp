#include "core/programsettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QString kName = QStringLiteral("cfm");

bool g_settingsBlocked = false;

// The paths QSettings uses for the user's settings files, worked out without
// making a QSettings, which would read the file at once.
QString SettingsPath(const QString& suffix)
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/' + kName +
           u'/' + kName + suffix;
}

// Why the settings file at path may not be read; empty when it may (or when
// there is none). Only the path's name is asked for before the open, which
// neither blocks nor reads.
QString SettingsFileProblem(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat status;
    if (::lstat(name.constData(), &status) != 0)
        return errno == ENOENT ? QString() : QString::fromLocal8Bit(std::strerror(errno));
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    QString problem;
    if (::fstat(fd, &status) != 0)
        problem = QString::fromLocal8Bit(std::strerror(errno));
    else if (S_ISDIR(status.st_mode))
        problem = QStringLiteral("Is a directory");
    else if (!S_ISREG(status.st_mode))
        problem = QStringLiteral("Not a regular file");
    else if (status.st_size > kMaxSettingsBytes)
        problem = QStringLiteral("the file is larger than 1 MB");
    ::close(fd);
    return problem;
}
} // namespace

void SetProgramNames()
{
    QCoreApplication::setOrganizationName(kName);
    QCoreApplication::setApplicationName(kName);
}

QString GuardSettingsFiles()
{
    QString message;
    for (const QString& path :
         {SettingsPath(QStringLiteral(".conf")), SettingsPath(QStringLiteral(".ini"))}) {
        const QString problem = SettingsFileProblem(path);
        if (problem.isEmpty())
            continue;
        message = QStringLiteral("The settings file %1 cannot be read: %2. cfm starts with its "
                                 "defaults and leaves the file as it is; choices made now last "
                                 "until cfm ends.")
                      .arg(QDir::toNativeSeparators(path), problem);
        break;
    }
    if (message.isEmpty())
        return message;
    // Where this run keeps its choices instead; made only when needed, and
    // removed when the program ends.
    static QTemporaryDir instead;
    g_settingsBlocked = true;
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, instead.path());
    return message;
}

void TakeOverOldSettings()
{
    if (g_settingsBlocked)
        return;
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

#include "app/displaypreload.h"

#include <QFile>

#include <dlfcn.h>

namespace {
// Qt's X11 platform, chosen when no other is asked for. Under a Wayland
// session Qt may choose its Wayland plugin instead.
bool XcbPlatform(const EnvironmentVariable& variable)
{
    if (variable("DISPLAY").isEmpty())
        return false;
    const QString asked = variable("QT_QPA_PLATFORM");
    if (!asked.isEmpty())
        return asked == QLatin1String("xcb");
    return variable("XDG_SESSION_TYPE") != QLatin1String("wayland") &&
           variable("WAYLAND_DISPLAY").isEmpty();
}

} // namespace

QByteArrayList DisplayLibraries(const EnvironmentVariable& variable, const QString& pluginFolder)
{
    // Other plugin folders are searched before the installed one, where
    // another file of the same name may be found.
    if (!XcbPlatform(variable) || pluginFolder.isEmpty() || !variable("QT_PLUGIN_PATH").isEmpty() ||
        !variable("QT_QPA_PLATFORM_PLUGIN_PATH").isEmpty())
        return {};
    QByteArrayList libraries{
        QFile::encodeName(pluginFolder + QStringLiteral("/platforms/libqxcb.so")),
        // Qt's X11 cursors, loaded by name at run time.
        QByteArrayLiteral("libXcursor.so.1"),
    };
    // The input method: Qt's own compose plugin unless another is named
    // (newer Qt versions also take a list of them).
    const QString method = variable("QT_IM_MODULE");
    if ((method.isEmpty() || method == QLatin1String("compose")) &&
        variable("QT_IM_MODULES").isEmpty())
        libraries.append(QFile::encodeName(
            pluginFolder +
            QStringLiteral("/platforminputcontexts/libcomposeplatforminputcontextplugin.so")));
    return libraries;
}

void LoadLibraries(const QByteArrayList& libraries)
{
    // Nothing of Qt's is used here: the application object is being built
    // on the other thread meanwhile. A library that is not installed is not
    // found; the handle of one that is is never closed: Qt opens the same
    // library again and keeps it until the program ends.
    for (const QByteArray& library : libraries)
        dlopen(library.constData(), RTLD_LAZY);
}

// The display libraries loaded ahead of the application object: only those
// Qt would load itself from the same files, and loading them for good.

#include "app/displaypreload.h"

#include <QLibraryInfo>
#include <QtTest>

#include <dlfcn.h>

namespace {
// Nothing here creates this folder: the rows compare names and load nothing.
const QString kPlugins = QStringLiteral("/opt/qt/plugins");
const QByteArray kXcb = "/opt/qt/plugins/platforms/libqxcb.so";
// A bare library name, which dlopen looks for along the loader's search path; the two plugins are
// given by full path.
const QByteArray kCursor = "libXcursor.so.1";
const QByteArray kCompose =
    "/opt/qt/plugins/platforminputcontexts/libcomposeplatforminputcontextplugin.so";

bool Loaded(const QByteArray& library)
{
    // RTLD_NOLOAD loads nothing: it gives a handle only if the library is already in the process.
    // That handle counts as one more reference, which dlclose gives back.
    void* handle = dlopen(library.constData(), RTLD_LAZY | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}
} // namespace

using Libraries = QByteArrayList;

class TestDisplayPreload : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void namesOnlyWhatQtLoadsForTheDisplay_data()
    {
        QTest::addColumn<QStringList>("variables");
        // The order counts as well, since whole lists are compared: platform plugin, cursor
        // library, compose plugin.
        QTest::addColumn<Libraries>("expected");
        const Libraries all{kXcb, kCursor, kCompose};
        QTest::newRow("X11, nothing asked") << QStringList{"DISPLAY=:0"} << all;
        QTest::newRow("xcb asked") << QStringList{"DISPLAY=:0", "QT_QPA_PLATFORM=xcb"} << all;
        QTest::newRow("compose asked") << QStringList{"DISPLAY=:0", "QT_IM_MODULE=compose"} << all;
        QTest::newRow("another input method")
            << QStringList{"DISPLAY=:0", "QT_IM_MODULE=ibus"} << Libraries{kXcb, kCursor};
        // A list is not taken as compose even though compose is in it; the other two libraries
        // stay.
        QTest::newRow("a list of input methods")
            << QStringList{"DISPLAY=:0", "QT_IM_MODULES=ibus;compose"} << Libraries{kXcb, kCursor};
        QTest::newRow("no display") << QStringList{} << Libraries{};
        QTest::newRow("offscreen")
            << QStringList{"DISPLAY=:0", "QT_QPA_PLATFORM=offscreen"} << Libraries{};
        // Likewise a list that contains xcb is not the same as xcb alone, and names nothing.
        QTest::newRow("a list of platforms")
            << QStringList{"DISPLAY=:0", "QT_QPA_PLATFORM=wayland;xcb"} << Libraries{};
        QTest::newRow("Wayland session")
            << QStringList{"DISPLAY=:0", "XDG_SESSION_TYPE=wayland", "WAYLAND_DISPLAY=wayland-0"}
            << Libraries{};
        QTest::newRow("Wayland display only")
            << QStringList{"DISPLAY=:0", "WAYLAND_DISPLAY=wayland-0"} << Libraries{};
        // Asking for xcb outright outweighs both Wayland variables, each of which is set in a row
        // above that names nothing.
        QTest::newRow("Wayland session, xcb asked")
            << QStringList{"DISPLAY=:0", "XDG_SESSION_TYPE=wayland", "WAYLAND_DISPLAY=wayland-0",
                           "QT_QPA_PLATFORM=xcb"}
            << all;
        // With either of these two variables Qt may take its plugins from other folders, so the
        // files under kPlugins need not be the ones it would load.
        QTest::newRow("other plugin folders")
            << QStringList{"DISPLAY=:0", "QT_PLUGIN_PATH=/home/me/plugins"} << Libraries{};
        QTest::newRow("another platform folder")
            << QStringList{"DISPLAY=:0", "QT_QPA_PLATFORM_PLUGIN_PATH=/home/me/platforms"}
            << Libraries{};
    }

    void namesOnlyWhatQtLoadsForTheDisplay()
    {
        QFETCH(QStringList, variables);
        QFETCH(Libraries, expected);
        // Stands in for the process's environment, so the machine's own variables play no part.
        // The text is split at the first "=" only, and a variable not in the row gives a null
        // string.
        const auto environment = [&](const char* name) {
            for (const QString& variable : variables)
                if (variable.section(u'=', 0, 0) == QLatin1String(name))
                    return variable.section(u'=', 1);
            return QString();
        };
        QCOMPARE(DisplayLibraries(environment, kPlugins), expected);
        // Without an installed plugin folder nothing is named.
        QVERIFY(DisplayLibraries(environment, QString()).isEmpty());
    }

    void loadsTheLibrariesForGoodAndPassesOverMissingOnes()
    {
        // A plugin of Qt's own that nothing in this test has loaded.
        const QByteArray plugin = QFile::encodeName(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                                                    QStringLiteral("/platforms/libqminimal.so"));
        if (!QFileInfo::exists(QFile::decodeName(plugin)))
            QSKIP("Qt's minimal platform plugin is not installed");
        // Must hold first, or finding the plugin loaded afterwards would prove nothing.
        QVERIFY(!Loaded(plugin));
        // The missing library comes first, so giving up at the first failure would leave the
        // plugin out.
        LoadLibraries({QByteArrayLiteral("/nonexistent/libnothing.so"), plugin});
        QVERIFY(Loaded(plugin));
    }
};

// No QGuiApplication here: it would load a platform plugin itself, perhaps the very one tested.
QTEST_GUILESS_MAIN(TestDisplayPreload)
#include "test_displaypreload.moc"

#include "folder/startfolder.h"

#include "folder/workfolder.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// Qt's own command-line options, which the application object reads and
// takes away; the program's parser only has to let them pass.
const char* const kQtValueOptions[] = {"platform",      "platformpluginpath",
                                       "platformtheme", "plugin",
                                       "qmljsdebugger", "qwindowgeometry",
                                       "qwindowicon",   "qwindowtitle",
                                       "style",         "stylesheet",
                                       "session",       "display",
                                       "geometry",      "title",
                                       "name"};
const char* const kQtFlagOptions[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

StartRequest Failed(const QString& why)
{
    StartRequest request;
    request.error = QStringLiteral("cfm: %1\nTry 'cfm --help' for more information.\n").arg(why);
    return request;
}

StartRequest Printed(const QString& text)
{
    StartRequest request;
    request.action = StartRequest::Action::Print;
    request.output = text;
    return request;
}

StartRequest Running(const QString& folder, const QString& notice = QString())
{
    StartRequest request;
    request.action = StartRequest::Action::Run;
    request.folder = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    request.notice = notice;
    return request;
}

// A folder named on the command line: it must be there and be a folder.
StartRequest NamedFolder(const QString& name)
{
    const QFileInfo info(name);
    if (!info.exists())
        return Failed(QStringLiteral("the folder '%1' does not exist").arg(name));
    if (!info.isDir())
        return Failed(QStringLiteral("'%1' is not a folder").arg(name));
    if (!info.isReadable() || !info.isExecutable())
        return Failed(
            QStringLiteral("the folder '%1' cannot be opened: permission denied").arg(name));
    return Running(name);
}

// --last-folder: the remembered folder while it is there; otherwise, and the
// first time, the cfm folder in the documents folder, made when needed.
StartRequest LastFolder()
{
    const QString remembered = RememberedWorkFolder();
    if (!remembered.isEmpty() && QFileInfo(remembered).isDir())
        return Running(remembered);
    const QString fallback = DefaultWorkFolder();
    if (!QFileInfo(fallback).isDir() && !QDir().mkpath(fallback))
        return Failed(QStringLiteral("the folder '%1' could not be created").arg(fallback));
    if (remembered.isEmpty())
        return Running(fallback);
    return Running(fallback, QStringLiteral("The folder used last time, %1, is no longer there. "
                                            "Working in %2.")
                                 .arg(ShownFolder(remembered), ShownFolder(fallback)));
}

void AddOptions(QCommandLineParser& parser, const QCommandLineOption& lastFolder)
{
    parser.setApplicationDescription(
        QStringLiteral("Prepares the author file and the program description files of a "
                       "shareware catalogue, all in one folder."));
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption(lastFolder);
    parser.addPositionalArgument(
        QStringLiteral("folder"),
        QStringLiteral("The folder to work in (the current folder when none is given)."),
        QStringLiteral("[folder]"));
    for (const char* name : kQtValueOptions) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setValueName(QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : kQtFlagOptions) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

StartRequest Read(const QStringList& arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption lastFolder(
        QStringLiteral("last-folder"),
        QStringLiteral("Work in the folder used last time (the first time: the cfm folder in "
                       "the documents folder, made when needed)."));
    AddOptions(parser, lastFolder);
    if (!parser.parse(arguments))
        return Failed(parser.errorText());
    if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all")))
        // Read before the application object exists, the parser cannot know
        // the program's name and puts a placeholder in the usage line.
        return Printed(parser.helpText().replace(QStringLiteral("<executable_name>"),
                                                 QCoreApplication::applicationName()));
    if (parser.isSet(QStringLiteral("version")))
        return Printed(QStringLiteral("%1 %2\n").arg(QCoreApplication::applicationName(),
                                                     QCoreApplication::applicationVersion()));
    const QStringList folders = parser.positionalArguments();
    if (folders.size() > 1)
        return Failed(QStringLiteral("one folder only, not %1").arg(folders.size()));
    if (parser.isSet(lastFolder)) {
        if (!folders.isEmpty())
            return Failed(QStringLiteral("a folder or --last-folder, not both"));
        return LastFolder();
    }
    return NamedFolder(folders.isEmpty() ? QDir::currentPath() : folders.constFirst());
}

} // namespace

StartRequest PrepareStart(const QStringList& arguments)
{
    return Read(arguments);
}

void RememberStart(const StartRequest& request)
{
    // Remembering is a convenience: a settings file that cannot be written
    // does not stop the run.
    if (request.action == StartRequest::Action::Run)
        RememberWorkFolder(request.folder);
}

#include "folder/startfolder.h"

#include "folder/workfolder.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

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

QStringList CommandNames(const QList<StartCommand>& commands)
{
    QStringList names;
    for (const StartCommand& c : commands)
        names.append(c.name);
    return names;
}

// A folder named on the command line: it must be there and be a folder. A
// single word that is not there may have been meant as a command.
StartRequest NamedFolder(const QString& name, const QList<StartCommand>& commands)
{
    const QFileInfo info(name);
    if (!info.exists() && !commands.isEmpty() && !name.contains(u'/'))
        return Failed(QStringLiteral("'%1' is neither a command (%2) nor a folder")
                          .arg(name, CommandNames(commands).join(QStringLiteral(", "))));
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

// The help of QCommandLineParser with the usage line of the commands and
// a list of them, one line each, as git --help lists its own.
QString HelpText(const QCommandLineParser& parser, const QList<StartCommand>& commands)
{
    // Read before the application object exists, the parser cannot know the
    // program's name and puts a placeholder in the usage line.
    const QString name = QCoreApplication::applicationName();
    QString help = parser.helpText().replace(QStringLiteral("<executable_name>"), name);
    if (commands.isEmpty())
        return help;
    const QString usage = QStringLiteral("Usage: %1 [options] [folder]\n").arg(name);
    if (help.startsWith(usage))
        help.insert(usage.size(),
                    QStringLiteral("       %1 COMMAND [options] [files]\n").arg(name));
    qsizetype width = 0;
    for (const StartCommand& c : commands)
        width = std::max(width, c.name.size());
    help += QStringLiteral("\nCommands:\n");
    for (const StartCommand& c : commands)
        help += QStringLiteral("  %1  %2\n").arg(c.name.leftJustified(width), c.summary);
    help += QStringLiteral("\n'%1 COMMAND --help' tells more about each command.\n").arg(name);
    return help;
}

StartRequest Read(const QStringList& arguments, const QList<StartCommand>& commands)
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
        return Printed(HelpText(parser, commands));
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
    return NamedFolder(folders.isEmpty() ? QDir::currentPath() : folders.constFirst(), commands);
}

} // namespace

StartRequest PrepareStart(const QStringList& arguments, const QList<StartCommand>& commands)
{
    return Read(arguments, commands);
}

void RememberStart(const StartRequest& request)
{
    // Remembering is a convenience: a settings file that cannot be written
    // does not stop the run.
    if (request.action == StartRequest::Action::Run)
        RememberWorkFolder(request.folder);
}

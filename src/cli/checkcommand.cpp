#include "cli/checkcommand.h"

#include "checks/checkfolder.h"
#include "checks/checkreport.h"
#include "cli/clioutput.h"

#include <QCommandLineParser>
#include <QFileInfo>

namespace {

QString S(const char* text)
{
    return QString::fromUtf8(text);
}

const QString kHelp =
    S("Usage: cfm check [--format=text|json] [--strict] [--explain] [FILE...|DIR]\n"
      "\n"
      "Checks author and program description files before they are sent to the\n"
      "publisher. Without FILE or DIR it checks the current folder: author.qmb and\n"
      "every *.qmb file, in name order. Each program file is checked against the\n"
      "author file of its own folder.\n"
      "\n"
      "Options:\n"
      "  --format=text|json  text: one line per problem and a summary (the default);\n"
      "                      json: one object per file, and the totals\n"
      "  --strict            warnings fail the check too\n"
      "  --explain           add the explanation of each problem\n"
      "  -h, --help          show this help\n"
      "\n"
      "Exit status: 0 passed, 3 failed (errors, or warnings with --strict),\n"
      "2 a file cannot be read, 1 a usage error.\n");

CheckRun Usage(const QString& problem)
{
    return {kCheckUsage, {}, S("cfm check: %1\nTry 'cfm check --help'.\n").arg(problem)};
}

// The files that the arguments name: a folder gives its data files, a file
// itself. No argument means the current folder.
QStringList FilesOf(const QStringList& arguments, QString& emptyFolder)
{
    const QStringList given = arguments.isEmpty() ? QStringList{S(".")} : arguments;
    QStringList files;
    for (const QString& argument : given) {
        if (QFileInfo(argument).isDir()) {
            const QStringList inside = FolderCheckFiles(argument);
            if (inside.isEmpty() && emptyFolder.isEmpty())
                emptyFolder = argument;
            files += inside;
        } else {
            files.append(argument);
        }
    }
    return files;
}

} // namespace

CheckRun RunCheck(const QStringList& args)
{
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption format(S("format"), QString(), S("text|json"), S("text"));
    const QCommandLineOption strict(S("strict"));
    const QCommandLineOption explain(S("explain"));
    const QCommandLineOption help(QStringList{S("h"), S("help")});
    parser.addOptions({format, strict, explain, help});
    parser.addPositionalArgument(S("files"), QString());
    if (!parser.parse(QStringList{S("cfm check")} + args))
        return Usage(parser.errorText());
    if (parser.isSet(help))
        return {kCheckPassed, kHelp.toUtf8(), {}};
    const QString form = parser.value(format);
    if (form != S("text") && form != S("json"))
        return Usage(S("--format is text or json, not '%1'").arg(form));

    QString emptyFolder;
    const QStringList files = FilesOf(parser.positionalArguments(), emptyFolder);
    if (files.isEmpty())
        return {kCheckUnreadable,
                {},
                S("cfm check: no author.qmb or .qmb file in %1\n")
                    .arg(emptyFolder == S(".") ? S("the current folder") : emptyFolder)};

    const bool isStrict = parser.isSet(strict);
    const QList<FileCheck> checks = CheckFiles(files);
    const CheckTotals totals = TotalsOf(checks, isStrict);
    CheckRun run;
    run.out = form == S("json") ? JsonReport(checks, isStrict)
                                : TextReport(checks, isStrict, parser.isSet(explain)).toUtf8();
    run.exitCode = !totals.readable ? kCheckUnreadable
                   : !totals.passed ? kCheckFailed
                                    : kCheckPassed;
    return run;
}

int CheckCommand(const QStringList& args)
{
    const CheckRun run = RunCheck(args);
    WriteOut(run.out);
    if (!run.err.isEmpty())
        WriteErr(run.err);
    return run.exitCode;
}

#include "cli/checkcommand.h"

#include "checks/checkfolder.h"
#include "checks/checkreport.h"
#include "checks/checkrules.h"
#include "checks/spellingchecks.h"
#include "cli/clioutput.h"
#include "exports/exportchecks.h"
#include "exports/fileexport.h"
#include "namevalue/datafile.h"
#include "spelling/spellingservice.h"

#include <algorithm>
#include <climits>

#include <QCommandLineParser>
#include <QFileInfo>

namespace {

QString S(const char* text)
{
    return QString::fromUtf8(text);
}

const QString kHelp =
    S("Usage: cfm check [--format=text|json] [--strict] [--explain] [--spelling] [FILE...|DIR]\n"
      "       cfm check --for=publisher|diz|pad [OPTION...] [FILE...|DIR]\n"
      "\n"
      "Checks author and program description files before they are sent to the\n"
      "publisher. Without FILE or DIR it checks the current folder: author.qmb and\n"
      "every *.qmb file, in name order. Each program file is checked against the\n"
      "author file of its own folder.\n"
      "\n"
      "Options:\n"
      "  --for=TARGET        what the files are checked for: publisher, the files the\n"
      "                      publisher takes in (the default); diz, the FILE_ID.DIZ of\n"
      "                      each program; pad, its PAD file. An export refuses exactly\n"
      "                      what the check for its target reports as errors\n"
      "  --format=text|json  text: one line per problem and a summary (the default);\n"
      "                      json: one object per file, and the totals\n"
      "  --strict            warnings fail the check too\n"
      "  --explain           add the explanation of each problem\n"
      "  --spelling          also report each misspelt word of the free text, with its\n"
      "                      line and suggestions, as information\n"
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

// Issues with a line in the order of their lines, then those without one.
void SortByLine(QList<CheckIssue>& issues)
{
    std::stable_sort(issues.begin(), issues.end(), [](const CheckIssue& a, const CheckIssue& b) {
        const int la = a.line > 0 ? a.line : INT_MAX;
        const int lb = b.line > 0 ? b.line : INT_MAX;
        return la < lb;
    });
}

// Adds the spelling infos to each program file's issues, in line order; says
// on the error stream why there are none when spelling is off.
QByteArray AddSpelling(QList<FileCheck>& checks)
{
    SpellingService spelling;
    spelling.Start();
    if (!spelling.IsOn()) {
        const QString why = spelling.Problem().isEmpty() ? S("spelling is turned off in cfm's menu")
                                                         : spelling.Problem();
        return S("cfm check: --spelling: %1\n").arg(why).toUtf8();
    }
    for (FileCheck& check : checks) {
        if (!check.readable || IsAuthorFileName(check.file))
            continue;
        const ReadResult file = ReadDataFile(check.file, StampHash::Without);
        if (!file.ok)
            continue;
        check.issues.append(SpellingIssues(file.Lines(), spelling));
        SortByLine(check.issues);
    }
    return {};
}

// Each program file as its export for the target sees it: the exporter's
// problems and the checks that matter for the target, with their lines.
QList<FileCheck> CheckFilesFor(Target target, const QStringList& files)
{
    const ExportFormat format = target == Target::Pad ? ExportFormat::Pad : ExportFormat::Diz;
    QList<FileCheck> checks;
    for (const QString& file : files) {
        FileCheck check{file, true, {}, {}};
        if (!IsAuthorFileName(file)) {
            const FileExport exported = ExportFileFor(format, file);
            if (!exported.failure.isEmpty()) {
                check.readable = false;
                check.issues.append(MakeIssue(Problem::Unreadable, QString(), exported.failure));
            } else {
                check.issues = TargetIssues(exported.result, exported.lines);
                check.lines = exported.lines;
                SortByLine(check.issues);
            }
        }
        checks.append(check);
    }
    return checks;
}

} // namespace

CheckRun RunCheck(const QStringList& args)
{
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption format(S("format"), QString(), S("text|json"), S("text"));
    const QCommandLineOption strict(S("strict"));
    const QCommandLineOption explain(S("explain"));
    const QCommandLineOption spelling(S("spelling"));
    const QCommandLineOption target(S("for"), QString(), S("publisher|diz|pad"), S("publisher"));
    const QCommandLineOption help(QStringList{S("h"), S("help")});
    parser.addOptions({target, format, strict, explain, spelling, help});
    parser.addPositionalArgument(S("files"), QString());
    if (!parser.parse(QStringList{S("cfm check")} + args))
        return Usage(parser.errorText());
    if (parser.isSet(help))
        return {kCheckPassed, kHelp.toUtf8(), {}};
    const QString form = parser.value(format);
    if (form != S("text") && form != S("json"))
        return Usage(S("--format is text or json, not '%1'").arg(form));
    const std::optional<Target> checkedFor = ParseTarget(parser.value(target));
    if (!checkedFor)
        return Usage(S("--for is publisher, diz or pad, not '%1'").arg(parser.value(target)));

    QString emptyFolder;
    const QStringList files = FilesOf(parser.positionalArguments(), emptyFolder);
    if (files.isEmpty())
        return {kCheckUnreadable,
                {},
                S("cfm check: no author.qmb or .qmb file in %1\n")
                    .arg(emptyFolder == S(".") ? S("the current folder") : emptyFolder)};

    const bool isStrict = parser.isSet(strict);
    QList<FileCheck> checks =
        *checkedFor == Target::Publisher ? CheckFiles(files) : CheckFilesFor(*checkedFor, files);
    QByteArray notes;
    if (parser.isSet(spelling))
        notes = AddSpelling(checks);
    const CheckTotals totals = TotalsOf(checks, isStrict);
    CheckRun run;
    run.out = form == S("json") ? JsonReport(checks, isStrict)
                                : TextReport(checks, isStrict, parser.isSet(explain)).toUtf8();
    run.err = QString::fromUtf8(notes);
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

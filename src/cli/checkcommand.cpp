/*
 * Runs the check command: it parses the arguments, collects the files, checks them one at a time
 * and writes the report as it goes. Files for the publisher go through the folder check, those for
 * diz or pad through the exporter, and both routes end in the same step that adds spelling and
 * writes the file's part. The report goes to out, while notes and errors go to err. The exit
 * status comes from the report's totals unless the arguments, the file list or the output fail
 * first.
 */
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
#include <memory>

#include <QBuffer>
#include <QCommandLineParser>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

const QString kHelp =
    u"Usage: cfm check [--format=text|json] [--strict] [--explain] [--spelling] [FILE...|DIR]\n"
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
    "2 a file cannot be read or the report cannot be written, 1 a usage error.\n"_s;

QString FolderName(const QString& folder)
{
    // RunCheck puts "." in when no file is named, so the message uses words instead of a bare dot.
    return folder == u"."_s ? u"the current folder"_s : folder;
}

// The spelling service when --spelling asks for it and it is on; otherwise
// null, with the reason for the error stream when spelling is off.
std::unique_ptr<SpellingService> StartSpelling(QByteArray& note)
{
    // The note is handed back, not written, so that RunCheck can send it after the report. It can
    // also be set while spelling works, when only the word list has a problem.
    auto spelling = std::make_unique<SpellingService>();
    spelling->Start();
    if (spelling->IsOn()) {
        if (!spelling->WordsProblem().isEmpty())
            note = u"cfm check: --spelling: %1\n"_s
                       .arg(WordListProblemMessage(spelling->WordsProblem()))
                       .toUtf8();
        return spelling;
    }
    const QString why = spelling->Problem().isEmpty() ? u"spelling is turned off in cfm's menu"_s
                                                      : spelling->Problem();
    note = u"cfm check: --spelling: %1\n"_s.arg(why).toUtf8();
    return nullptr;
}

// Adds the spelling infos to a program file's issues, in line order.
void AddSpelling(FileCheck& check, SpellingService& spelling)
{
    // Spelling is for program files only, and a file already reported as unreadable has no text to
    // look at.
    if (!check.readable || IsAuthorFileName(check.file))
        return;
    // A read that fails here adds nothing and leaves the issues already found as they are.
    const ReadResult file = ReadDataFile(check.file, StampHash::Without);
    if (!file.ok)
        return;
    check.issues.append(SpellingIssues(file.text, spelling, check.notShown));
    std::stable_sort(check.issues.begin(), check.issues.end(),
                     [](const CheckIssue& a, const CheckIssue& b) {
                         const int la = a.line > 0 ? a.line : INT_MAX;
                         const int lb = b.line > 0 ? b.line : INT_MAX;
                         return la < lb;
                     });
    // Comes after the sort, so the cap is applied to issues in line order, with the counts already
    // in notShown passed along.
    CapIssues(check.issues, check.notShown);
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

// A program file as its export for the target sees it: the exporter's
// problems and the checks that matter for the target, with their lines. An
// author file has nothing of its own for a target.
FileCheck CheckFileFor(Target target, const QString& file)
{
    FileCheck check{file, true, {}, {}, {}};
    if (IsAuthorFileName(file))
        return check;
    // Every target but Pad is treated as Diz here; RunCheck sends the publisher's files another
    // way.
    const ExportFormat format = target == Target::Pad ? ExportFormat::Pad : ExportFormat::Diz;
    const FileExport exported = ExportFileFor(format, file);
    // A failed export leaves one issue, without a field or line, and marks the file unreadable,
    // which also makes AddSpelling pass it by.
    if (!exported.failure.isEmpty()) {
        check.readable = false;
        check.issues.append(MakeIssue(Problem::Unreadable, QString(), exported.failure));
        return check;
    }
    check.issues = TargetIssues(exported.result, exported.lines);
    check.lines = exported.lines;
    SortByLine(check.issues);
    CapIssues(check.issues, check.notShown);
    return check;
}

int Usage(QIODevice& err, const QString& problem)
{
    // Returns the exit status as well, so a caller can report the problem and leave in one
    // statement.
    err.write(u"cfm check: %1\nTry 'cfm check --help'.\n"_s.arg(problem).toUtf8());
    return kCheckUsage;
}

int WriteFailed(QIODevice& err, const OutputSink& sink)
{
    err.write(OutputFailureMessage(sink.Error()).toUtf8());
    return kCheckUnreadable;
}

} // namespace

int RunCheck(const QStringList& args, QIODevice& out, QIODevice& err)
{
    QCommandLineParser parser;
    // One dash introduces a whole option name, so -strict means --strict; -h still works because h
    // is itself a name of the help option.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption format(u"format"_s, QString(), u"text|json"_s, u"text"_s);
    const QCommandLineOption strict(u"strict"_s);
    const QCommandLineOption explain(u"explain"_s);
    const QCommandLineOption spelling(u"spelling"_s);
    const QCommandLineOption target(u"for"_s, QString(), u"publisher|diz|pad"_s, u"publisher"_s);
    const QCommandLineOption help(QStringList{u"h"_s, u"help"_s});
    parser.addOptions({target, format, strict, explain, spelling, help});
    parser.addPositionalArgument(u"files"_s, QString());
    // The parser takes the first item as the program's name and skips it, so one is put in front
    // of args. parse() reports a bad option by returning false, where process() would end the
    // program.
    if (!parser.parse(QStringList{u"cfm check"_s} + args))
        return Usage(err, parser.errorText());
    // Help is answered before the option values are looked at, so --help with a wrong --format
    // still shows the help; an unknown option has already ended in a usage error.
    if (parser.isSet(help))
        return WriteHelp(kHelp, out, err);
    OutputSink sink(out);
    const QString form = parser.value(format);
    if (form != u"text"_s && form != u"json"_s)
        return Usage(err, u"--format is text or json, not '%1'"_s.arg(form));
    // Both values are settled before the report begins, so a usage error leaves no half-written
    // report in out.
    const std::optional<Target> checkedFor = ParseTarget(parser.value(target));
    if (!checkedFor)
        return Usage(err, u"--for is publisher, diz or pad, not '%1'"_s.arg(parser.value(target)));

    // No argument means the current folder.
    const QStringList given = parser.positionalArguments();
    const FileArguments arguments = FilesOfArguments(given.isEmpty() ? QStringList{u"."_s} : given);
    const QStringList& files = arguments.files;
    for (const QString& folder : arguments.skippedFolders)
        err.write(u"cfm check: skipped %1 - it is a folder, not a file\n"_s.arg(folder).toUtf8());
    if (files.isEmpty()) {
        err.write(u"cfm check: no author.qmb or .qmb file in %1\n"_s
                      .arg(FolderName(arguments.emptyFolders.first()))
                      .toUtf8());
        return kCheckUnreadable;
    }
    // Reached only when some file was found, so an empty folder is just mentioned here and does
    // not change the exit status.
    for (const QString& folder : arguments.emptyFolders)
        err.write(u"cfm check: skipped %1 - it holds no author.qmb or .qmb file\n"_s
                      .arg(FolderName(folder))
                      .toUtf8());

    // Stays empty when --spelling is not given or has nothing to tell. A null speller turns the
    // spelling step off for all files.
    QByteArray note;
    std::unique_ptr<SpellingService> speller;
    if (parser.isSet(spelling))
        speller = StartSpelling(note);
    ReportWriter report(form == u"json"_s ? ReportForm::Json : ReportForm::Text,
                        parser.isSet(strict), parser.isSet(explain));
    sink.Write(report.Begin());
    auto reportFile = [&](FileCheck& check) {
        // After a failed write, the spelling and formatting of the remaining files are skipped.
        if (sink.Failed())
            return; // nothing more can be said
        // Must come before report.File, which takes the check with the spelling infos already in
        // it.
        if (speller)
            AddSpelling(check, *speller);
        sink.Write(report.File(check));
    };
    if (*checkedFor == Target::Publisher) {
        // Today's date is read once, so all files of a run are checked against the same day, even
        // past midnight.
        ForEachFileCheck(files, QDate::currentDate(), reportFile);
    } else {
        for (const QString& file : files) {
            FileCheck check = CheckFileFor(*checkedFor, file);
            reportFile(check);
        }
    }
    sink.Write(report.End());
    // Output that could not be written outranks what the check found: the status is
    // kCheckUnreadable and the spelling note is dropped.
    if (!sink.Finish())
        return WriteFailed(err, sink);
    // The note does not affect the status: a run whose spelling could not start still passes or
    // fails by its other issues.
    err.write(note);
    const CheckTotals& totals = report.Totals();
    // An unreadable file is tested first, so a run with one unreadable file and one with errors
    // returns kCheckUnreadable, not kCheckFailed.
    return !totals.readable ? kCheckUnreadable : !totals.passed ? kCheckFailed : kCheckPassed;
}

CheckRun RunCheck(const QStringList& args)
{
    // Runs the same command into memory. The report is kept as bytes, and the error text is
    // decoded from the UTF-8 that the command writes.
    QBuffer out, err;
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    CheckRun run;
    run.exitCode = RunCheck(args, out, err);
    run.out = out.data();
    run.err = QString::fromUtf8(err.data());
    return run;
}

/*
 * Turns program and author files into JSON, DIZ or PAD, on the given stream or in an -o file. The
 * command line is parsed into Options, its files and folders are resolved to one list, and an -o
 * name that counts as a data file target is refused before any output is opened. JSON then streams
 * file by file through one sink, while DIZ and PAD are built whole, judged, and written only when
 * fit. Reporter carries warnings and errors to the error stream, and Output hides whether the
 * bytes go to the stream or to a file.
 */
#include "cli/exportcommand.h"

#include "checks/checkfolder.h"
#include "checks/filechecks.h"
#include "checks/issuecap.h"
#include "classes/classtable.h"
#include "cli/clioutput.h"
#include "cli/exitcodes.h"
#include "cli/outputfile.h"
#include "cli/streammessenger.h"
#include "core/messenger.h"
#include "exports/exportchecks.h"
#include "exports/exportformat.h"
#include "exports/exportsource.h"
#include "exports/fileexport.h"
#include "exports/jsonexport.h"
#include "exports/padfile.h"
#include "model/authorrecord.h"
#include "namevalue/datafile.h"
#include "namevalue/datatarget.h"
#include "namevalue/filelookup.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

#include <memory>

namespace {

const QString kHelp = QStringLiteral(
    "Usage: cfm export --format=diz|json|pad [-o OUT] [--encoding=cp437|ascii] [--transliterate]\n"
    "                  [--force] FILE...|DIR\n"
    "\n"
    "Writes a program description file in another form, on standard output or to OUT:\n"
    "  diz   its File_id.Diz text as FILE_ID.DIZ, in code page 437 (or ASCII)\n"
    "  json  the file as JSON; several files, author.qmb among them, give an array, and\n"
    "        a folder DIR gives author.qmb and every *.qmb file in it, in name order\n"
    "  pad   PAD 3.11 XML, with the company taken from author.qmb beside FILE and the\n"
    "        PAD Details (type, languages, web addresses...) from NAME.xml beside it\n"
    "\n"
    "Options:\n"
    "  --format=FORMAT    diz, json or pad\n"
    "  -o, --output=OUT   write to OUT instead of standard output (- for standard output);\n"
    "                     OUT is replaced only once all of it is written, and never when\n"
    "                     it is a .qmb data file\n"
    "  --encoding=NAME    for diz: cp437 (the default) or ascii\n"
    "  --transliterate    for diz: replace characters the encoding cannot hold by their\n"
    "                     nearest ASCII forms (\u201c to \", \u2026 to ...), each said as a "
    "warning\n"
    "  --force            write the result even when it breaks its format's limits\n"
    "  -h, --help         show this help\n"
    "\n"
    "Warnings and errors go to standard error, one a line: W: FILE: tag message.\n"
    "Exit codes: 0 written, 1 wrong command line, 2 a file cannot be read or the output\n"
    "cannot be written, 3 not written because of errors (see --force).\n");

// Filled by Parse. files first holds the arguments as typed; RunExport then replaces them with the
// resolved list, which is what the export functions work on.
struct Options
{
    // Not a fallback for the user: Parse refuses a command line that lacks --format.
    ExportFormat format = ExportFormat::Json;
    DizOptions diz;
    QString output;
    bool force = false;
    QStringList files;
};

class Reporter
{
public:
    explicit Reporter(QIODevice& err) : err_(err) {}
    void Say(const QString& text)
    {
        err_.write((QStringLiteral("cfm export: ") + text + u'\n').toUtf8());
    }
    void Problem(const QString& file, const ExportProblem& p)
    {
        const QString line = ProblemLine(p);
        // Puts the file name behind the three-character severity mark: "W: tag message" for a.qmb
        // becomes "W: a.qmb: tag message". It depends on ProblemLine starting with a letter, a
        // colon and a space.
        err_.write((line.left(3) + file + QStringLiteral(": ") + line.mid(3) + u'\n').toUtf8());
    }
    void Line(const QString& text) { err_.write((text + u'\n').toUtf8()); }

private:
    QIODevice& err_;
};

// Parses the command line; on a usage error returns its message.
QString Parse(const QStringList& arguments, Options& o, bool& help)
{
    QCommandLineParser parser;
    const QCommandLineOption format(QStringLiteral("format"), QString(), QStringLiteral("FORMAT"));
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")}, QString(),
                                    QStringLiteral("OUT"));
    const QCommandLineOption encoding(QStringLiteral("encoding"), QString(),
                                      QStringLiteral("NAME"));
    const QCommandLineOption force(QStringLiteral("force"));
    const QCommandLineOption transliterate(QStringLiteral("transliterate"));
    const QCommandLineOption helpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    parser.addOptions({format, output, encoding, transliterate, force, helpOption});
    // parse() takes the first item for the program's name, so one is put in front or the first
    // real argument would be lost. Unlike process(), it returns on an error instead of ending the
    // program, which lets the message go to err.
    if (!parser.parse(QStringList{QStringLiteral("cfm export")} + arguments))
        return parser.errorText();
    help = parser.isSet(helpOption);
    // Help wins over the checks below, so --help works without --format or a file. An option the
    // parser does not know is still an error, as it is found earlier.
    if (help)
        return QString();
    if (!parser.isSet(format))
        return QStringLiteral("--format=diz, --format=json or --format=pad is needed");
    // Fills o.format, which the checks below read, so this has to come before them.
    if (!ParseExportFormat(parser.value(format), o.format))
        return QStringLiteral("unknown format \"%1\": diz, json or pad").arg(parser.value(format));
    // Tested before the value is looked at: --format=json with a misspelt encoding is told that
    // the option is for diz only, not that the encoding is unknown.
    if (parser.isSet(encoding) && o.format != ExportFormat::Diz)
        return QStringLiteral("--encoding is for --format=diz only");
    if (parser.isSet(transliterate) && o.format != ExportFormat::Diz)
        return QStringLiteral("--transliterate is for --format=diz only");
    o.diz.transliterate = parser.isSet(transliterate);
    if (parser.isSet(encoding) && !ParseDizEncoding(parser.value(encoding), o.diz.encoding))
        return QStringLiteral("unknown encoding \"%1\": cp437 or ascii")
            .arg(parser.value(encoding));
    o.output = parser.value(output);
    o.force = parser.isSet(force);
    o.files = parser.positionalArguments();
    if (o.files.isEmpty())
        return QStringLiteral("no file named");
    // Looks at the arguments as typed, before folders are resolved. first() may be called because
    // the empty list was turned away just above.
    if (o.format != ExportFormat::Json &&
        (o.files.size() > 1 || QFileInfo(o.files.first()).isDir()))
        return QStringLiteral("diz and pad take one file, json takes several or a folder");
    return QString();
}

// Reads one file, reporting what the reader said about its lines; false
// when it cannot be read.
bool Read(const QString& file, const ClassTable& classes, Reporter& report, ExportSource& source)
{
    // Replaces the caller's source in full, also on failure, so its contents count only when true
    // is returned.
    source = ReadForExport(file, classes);
    if (!source.ok) {
        report.Say(ReadFailureMessage(file, source.error));
        return false;
    }
    const ProblemFacts& ignored = Facts(Problem::FileLineIgnored);
    // Lines the reader ignored are warnings only: the file still counts as read and is exported.
    for (const QString& message : source.messages)
        report.Problem(file, {ExportProblem::Severity::Warning, ignored.tag, message,
                              Problem::FileLineIgnored, QString()});
    // The reader may hold back some messages; their number is given in one closing line, so the
    // user knows that the list is not complete.
    if (source.messagesNotShown > 0)
        report.Line(NotShownLine({ignored.tag, ignored.severity, source.messagesNotShown}, file));
    return true;
}

bool ToStandardOutput(const Options& o)
{
    // Only a bare "-" means the stream; a file of that name can still be reached as "./-".
    return o.output.isEmpty() || o.output == QStringLiteral("-");
}

// Writes through sink to standard output or the -o file, opened here.
class Output
{
public:
    // Keeps references to both arguments, so they must outlive this object. Open has to succeed
    // before Sink or Finish is called, since there is no sink until then.
    Output(const Options& o, QIODevice& out) : o_(o), out_(out) {}

    // False, said through report, when the -o file cannot be made.
    bool Open(Reporter& report)
    {
        QIODevice* device = &out_;
        if (!ToStandardOutput(o_)) {
            QString error;
            if (!file_.Open(o_.output, &error)) {
                report.Say(SaveFailureMessage(o_.output, error));
                return false;
            }
            device = &file_.Device();
        }
        sink_ = std::make_unique<OutputSink>(*device);
        return true;
    }
    OutputSink& Sink() { return *sink_; }
    // Finishes the output; the exit code.
    int Finish(QIODevice& err)
    {
        // For an -o file this is the step that puts it in place. An Output destroyed without it
        // drops the bytes its sink still holds.
        if (sink_->Finish())
            return ExitCode::Done;
        err.write(OutputFailureMessage(sink_->Error()).toUtf8());
        return ExitCode::Unreadable;
    }

private:
    const Options& o_;
    QIODevice& out_;
    OutputFile file_;
    // Declared after file_ so that it is destroyed first: the sink refers to that file's device.
    std::unique_ptr<OutputSink> sink_;
};

// JSON of every file, written as each file is read, so that the memory does
// not grow with the number of files. A file that cannot be read stops the
// export: the output breaks off where it stands (so it is not JSON that
// could be taken for the whole), and an -o file is not replaced.
int ExportJson(const Options& o, const QStringList& files, Reporter& report, QIODevice& out,
               QIODevice& err)
{
    const ClassTable& classes = LevelOneTable();
    Output output(o, out);
    if (!output.Open(report))
        return ExitCode::Unreadable;
    OutputSink& sink = output.Sink();
    // A list of one gives a bare object, indented by 0, even when it came from a folder. Two files
    // give "[", the first object, a comma, the second object and "]", with the objects indented by
    // 1.
    const bool array = files.size() != 1;
    const int indent = array ? 1 : 0;
    // The results of these writes can be ignored: the sink keeps its first failure, refuses
    // everything after it, and Finish reports it at the end.
    sink.Write(array ? "[\n" : "");
    // Stops reading further files once the output has failed, for instance on a closed pipe.
    for (qsizetype i = 0; i < files.size() && !sink.Failed(); ++i) {
        ExportSource source;
        // Leaves without Finish on purpose. Blocks the sink has already passed on stay written,
        // but what it still gathers is dropped, so a short export that fails here puts nothing on
        // standard output.
        if (!Read(files[i], classes, report, source))
            return ExitCode::Unreadable;
        sink.Write(i > 0 ? ",\n" : "");
        sink.Write(source.isAuthor ? AuthorJson(source.author, indent)
                                   : ProgramJson(source.program, classes, indent));
    }
    sink.Write(array ? "\n]\n" : "\n");
    return output.Finish(err);
}

// Sets code only on failure, so the caller must hand it in as Done. With any other code the
// returned result is empty and must not be used.
ExportResult ExportOne(const Options& o, Reporter& report, int& code)
{
    ExportResult result;
    const QString& file = o.files.first();
    if (IsAuthorFileName(file)) {
        report.Say(
            QStringLiteral("%1 is the author file; diz and pad export a program file").arg(file));
        code = ExitCode::Usage;
        return result;
    }
    const FileExport exported = ExportFileFor(o.format, file, o.diz);
    const ProblemFacts& ignored = Facts(Problem::FileLineIgnored);
    // The notes name their own file, which need not be the one exported: a PAD also draws on
    // author.qmb beside it. They are reported ahead of a failure, so they are seen even when the
    // export then stops.
    for (const FileExport::LineNotes& notes : exported.lineNotes) {
        for (const QString& message : notes.messages)
            report.Problem(notes.file, {ExportProblem::Severity::Warning, ignored.tag, message,
                                        Problem::FileLineIgnored, QString()});
        if (notes.notShown > 0)
            report.Line(NotShownLine({ignored.tag, ignored.severity, notes.notShown}, notes.file));
    }
    if (!exported.failure.isEmpty()) {
        report.Say(exported.failure);
        code = ExitCode::Unreadable;
        return result;
    }
    return exported.result;
}

// Counts the problems of exactly this severity; a refusal is not included when errors are asked
// for.
int Count(const ExportResult& result, ExportProblem::Severity severity)
{
    int n = 0;
    for (const ExportProblem& p : result.problems)
        n += p.severity == severity ? 1 : 0;
    return n;
}

// DIZ or PAD of the one file, written once it is whole and fit.
int ExportSingle(const Options& o, Reporter& report, QIODevice& out, QIODevice& err)
{
    int code = ExitCode::Done;
    const ExportResult result = ExportOne(o, report, code);
    if (code != ExitCode::Done)
        return code;
    const QString& name = o.files.first();
    for (const ExportProblem& p : result.problems)
        report.Problem(name, p);
    // Errors and refusals are added up for the message, warnings are not: two errors, one refusal
    // and four warnings are announced as "3 errors".
    const int errors = Count(result, ExportProblem::Severity::Error) +
                       Count(result, ExportProblem::Severity::Refusal);
    // Decided before Output is opened, so a refused export leaves standard output and the -o file
    // untouched. The problems have been listed by then, also when --force lets the export through.
    if (!result.Writable(o.force)) {
        // --force is offered only when no refusal is among the problems, because it would not help
        // against one.
        const bool forcible = !result.Has(ExportProblem::Severity::Refusal);
        report.Say(QStringLiteral("%1 not exported: %2 %3%4")
                       .arg(name)
                       .arg(errors)
                       .arg(errors == 1 ? QStringLiteral("error") : QStringLiteral("errors"))
                       .arg(forcible ? QStringLiteral(" (--force exports it anyway)") : QString()));
        return ExitCode::Refused;
    }
    Output output(o, out);
    if (!output.Open(report))
        return ExitCode::Unreadable;
    output.Sink().Write(result.bytes);
    return output.Finish(err);
}

} // namespace

int RunExport(const QStringList& arguments, QIODevice& out, QIODevice& err)
{
    Reporter report(err);
    Options o;
    bool help = false;
    // An empty message means that the command line is in order. Mistakes end here, before any data
    // file is read.
    if (const QString usage = Parse(arguments, o, help); !usage.isEmpty()) {
        report.Say(usage);
        err.write("Try 'cfm export --help'.\n");
        return ExitCode::Usage;
    }
    // The help text is what was asked for, so it goes to out, and a failure to write it changes
    // the exit code.
    if (help) {
        return WriteHelp(kHelp, out, err);
    }

    // Folders become the files in them. Skipped folders are only mentioned, and the export goes on
    // with the rest.
    const FileArguments given = FilesOfArguments(o.files);
    for (const QString& folder : given.skippedFolders)
        report.Say(QStringLiteral("skipped %1 - it is a folder, not a file").arg(folder));
    if (given.files.isEmpty()) {
        // Names the first empty folder only. first() needs one to exist, so FilesOfArguments must
        // report an empty folder whenever it returns no files.
        report.Say(
            QStringLiteral("no author.qmb or .qmb file in %1").arg(given.emptyFolders.first()));
        return ExitCode::Unreadable;
    }
    // Reached only when some file was found, so an empty folder beside it is a remark and not a
    // failure.
    for (const QString& folder : given.emptyFolders)
        report.Say(QStringLiteral("skipped %1 - it holds no author.qmb or .qmb file").arg(folder));
    o.files = given.files;
    // Comes after the folders are resolved, so that files found through a folder are protected
    // from being overwritten as well as those named directly. It must also stay ahead of both
    // exports, which open the -o file.
    if (!ToStandardOutput(o) && DataFileTargets(o.files).Includes(o.output)) {
        report.Say(DataFileTargetMessage(o.output));
        return ExitCode::Usage;
    }
    // ExportSingle looks only at the first file; Parse has already held diz and pad to a single
    // argument that is not a folder.
    return o.format == ExportFormat::Json ? ExportJson(o, o.files, report, out, err)
                                          : ExportSingle(o, report, out, err);
}

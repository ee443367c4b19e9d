#include "cli/exportcommand.h"

#include "checks/filechecks.h"
#include "classes/classtable.h"
#include "cli/exitcodes.h"
#include "cli/streammessenger.h"
#include "exports/exportchecks.h"
#include "exports/exportformat.h"
#include "exports/exportsource.h"
#include "exports/fileexport.h"
#include "exports/jsonexport.h"
#include "exports/padfile.h"
#include "model/authorrecord.h"
#include "namevalue/datafile.h"
#include "namevalue/filelookup.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

namespace {

const QString kHelp = QStringLiteral(
    "Usage: cfm export --format=diz|json|pad [-o OUT] [--encoding=cp437|ascii] [--transliterate]\n"
    "                  [--force] FILE...\n"
    "\n"
    "Writes a program description file in another form, on standard output or to OUT:\n"
    "  diz   its File_id.Diz text as FILE_ID.DIZ, in code page 437 (or ASCII)\n"
    "  json  the file as JSON; several files, author.qmb among them, give an array\n"
    "  pad   PAD 3.11 XML, with the company taken from author.qmb beside FILE and the\n"
    "        PAD Details (type, languages, web addresses...) from NAME.xml beside it\n"
    "\n"
    "Options:\n"
    "  --format=FORMAT    diz, json or pad\n"
    "  -o, --output=OUT   write to OUT instead of standard output (- for standard output)\n"
    "  --encoding=NAME    for diz: cp437 (the default) or ascii\n"
    "  --transliterate    for diz: replace characters the encoding cannot hold by their\n"
    "                     nearest ASCII forms (\u201c to \", \u2026 to ...), each said as a "
    "warning\n"
    "  --force            write the result even when it breaks its format's limits\n"
    "  -h, --help         show this help\n"
    "\n"
    "Warnings and errors go to standard error, one a line: W: FILE: tag message.\n"
    "Exit codes: 0 written, 1 wrong command line, 2 a file cannot be read or written,\n"
    "3 not written because of errors (see --force).\n");

struct Options
{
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
        err_.write((line.left(3) + file + QStringLiteral(": ") + line.mid(3) + u'\n').toUtf8());
    }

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
    if (!parser.parse(QStringList{QStringLiteral("cfm export")} + arguments))
        return parser.errorText();
    help = parser.isSet(helpOption);
    if (help)
        return QString();
    if (!parser.isSet(format))
        return QStringLiteral("--format=diz, --format=json or --format=pad is needed");
    if (!ParseExportFormat(parser.value(format), o.format))
        return QStringLiteral("unknown format \"%1\": diz, json or pad").arg(parser.value(format));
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
    if (o.files.size() > 1 && o.format != ExportFormat::Json)
        return QStringLiteral("diz and pad take one file, json takes several");
    return QString();
}

class Quiet : public Messenger
{
public:
    void Show(const QString&) override {}
    bool AskYesNo(const QString&, Default) override { return false; }
};

ClassTable LevelOneTable()
{
    ClassTable classes;
    qint16 count = 0;
    Quiet quiet; // level 1 always builds
    classes.BuildClasses(1, count, quiet);
    return classes;
}

// Reads one file, reporting what the reader said about its lines; false
// when it cannot be read.
bool Read(const QString& file, const ClassTable& classes, Reporter& report, ExportSource& source)
{
    source = ReadForExport(file, classes);
    if (!source.ok) {
        report.Say(ReadFailureMessage(file, source.error));
        return false;
    }
    for (const QString& message : source.messages)
        report.Problem(file, {ExportProblem::Severity::Warning, Facts(Problem::FileLineIgnored).tag,
                              message, Problem::FileLineIgnored, QString()});
    return true;
}

ExportResult ExportFiles(const Options& o, Reporter& report, int& code)
{
    const ClassTable classes = LevelOneTable();
    ExportResult result;
    if (o.format == ExportFormat::Json) {
        QList<QByteArray> objects;
        for (const QString& file : o.files) {
            ExportSource source;
            if (!Read(file, classes, report, source)) {
                code = ExitCode::Unreadable;
                return result;
            }
            const int indent = o.files.size() > 1 ? 1 : 0;
            objects.append(source.isAuthor ? AuthorJson(source.author, indent)
                                           : ProgramJson(source.program, classes, indent));
        }
        result.bytes = JsonDocument(objects);
        return result;
    }
    const QString& file = o.files.first();
    if (IsAuthorFileName(file)) {
        report.Say(
            QStringLiteral("%1 is the author file; diz and pad export a program file").arg(file));
        code = ExitCode::Usage;
        return result;
    }
    const FileExport exported = ExportFileFor(o.format, file, o.diz);
    for (const FileExport::LineNote& note : exported.lineNotes)
        report.Problem(note.file,
                       {ExportProblem::Severity::Warning, Facts(Problem::FileLineIgnored).tag,
                        note.message, Problem::FileLineIgnored, QString()});
    if (!exported.failure.isEmpty()) {
        report.Say(exported.failure);
        code = ExitCode::Unreadable;
        return result;
    }
    return exported.result;
}

int Count(const ExportResult& result, ExportProblem::Severity severity)
{
    int n = 0;
    for (const ExportProblem& p : result.problems)
        n += p.severity == severity ? 1 : 0;
    return n;
}

} // namespace

int RunExport(const QStringList& arguments, QIODevice& out, QIODevice& err)
{
    Reporter report(err);
    Options o;
    bool help = false;
    if (const QString usage = Parse(arguments, o, help); !usage.isEmpty()) {
        report.Say(usage);
        err.write("Try 'cfm export --help'.\n");
        return ExitCode::Usage;
    }
    if (help) {
        out.write(kHelp.toUtf8());
        return ExitCode::Done;
    }

    int code = ExitCode::Done;
    const ExportResult result = ExportFiles(o, report, code);
    if (code != ExitCode::Done)
        return code;
    const QString name = o.files.join(QStringLiteral(", "));
    for (const ExportProblem& p : result.problems)
        report.Problem(name, p);
    const int errors = Count(result, ExportProblem::Severity::Error) +
                       Count(result, ExportProblem::Severity::Refusal);
    if (!result.Writable(o.force)) {
        const bool forcible = !result.Has(ExportProblem::Severity::Refusal);
        report.Say(QStringLiteral("%1 not exported: %2 %3%4")
                       .arg(name)
                       .arg(errors)
                       .arg(errors == 1 ? QStringLiteral("error") : QStringLiteral("errors"))
                       .arg(forcible ? QStringLiteral(" (--force exports it anyway)") : QString()));
        return ExitCode::Refused;
    }
    if (o.output.isEmpty() || o.output == QStringLiteral("-")) {
        out.write(result.bytes);
        return ExitCode::Done;
    }
    QString error;
    if (!SaveDataFile(o.output, result.bytes, &error)) {
        report.Say(SaveFailureMessage(o.output, error));
        return ExitCode::Unreadable;
    }
    return ExitCode::Done;
}

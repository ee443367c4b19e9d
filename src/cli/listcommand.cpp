/*
 * Turns the program files of one folder into rows and renders them as text or JSON. RunList parses
 * the arguments, gathers the rows and returns output, error text and exit code together in a
 * ListRun, printing nothing itself; ListCommand passes that to WriteResult. Both renderers walk
 * ProgramColumns(), so a column added there appears in both formats.
 */
#include "cli/listcommand.h"

#include "cli/clioutput.h"
#include "cli/exitcodes.h"
#include "programlist/programcolumns.h"
#include "programlist/programrow.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QString kHelp = QStringLiteral(
    "Usage: cfm list [--format=text|json] [DIR]\n"
    "\n"
    "Lists every program description file of DIR (the current folder without one),\n"
    "in name order, with what the Programs window shows of it: program, version,\n"
    "short description, revision, release date, the problems cfm check finds, whether\n"
    "the FILE_ID.DIZ and PAD exports would be written, and when the file last changed.\n"
    "\n"
    "Options:\n"
    "  --format=text|json  text: a heading and one aligned line per program (the\n"
    "                      default); json: an array with one object per program\n"
    "  -h, --help          show this help\n"
    "\n"
    "Exit status: 0 listed, 2 a file or the folder cannot be read, 1 a usage error.\n");

// The output stays empty, so a usage error puts nothing on stdout that a script could take for a
// list.
ListRun Usage(const QString& problem)
{
    return {
        ExitCode::Usage, {}, QStringLiteral("cfm list: %1\nTry 'cfm list --help'.\n").arg(problem)};
}

} // namespace

QString ListText(const QList<ProgramRow>& rows)
{
    const QList<ProgramColumnInfo>& columns = ProgramColumns();
    QList<QStringList> lines;
    QStringList heading;
    for (const ProgramColumnInfo& c : columns)
        heading.append(c.heading);
    lines.append(heading);
    for (const ProgramRow& row : rows) {
        QStringList cells;
        for (const ProgramColumnInfo& c : columns)
            cells.append(ColumnText(row, c.column));
        lines.append(cells);
    }
    // The heading is among the lines measured, so a column is never narrower than its heading.
    // Each line has one cell per column, which keeps the index within widths.
    QList<qsizetype> widths(columns.size(), 0);
    for (const QStringList& cells : lines) {
        for (qsizetype i = 0; i < cells.size(); ++i)
            widths[i] = std::max(widths[i], cells[i].size());
    }
    QString text;
    for (const QStringList& cells : lines) {
        QString line;
        // With a widest cell of 7 characters, "1.0" is padded to 9, that is by six blanks. The
        // last cell gets no padding.
        for (qsizetype i = 0; i < cells.size(); ++i)
            line += i + 1 < cells.size() ? cells[i].leftJustified(widths[i] + 2) : cells[i];
        // A last column left empty leaves no blanks behind.
        while (line.endsWith(u' '))
            line.chop(1);
        text += line + u'\n';
    }
    return text;
}

QByteArray ListJson(const QList<ProgramRow>& rows)
{
    QJsonArray array;
    for (const ProgramRow& row : rows) {
        QJsonObject object{{QStringLiteral("file"), row.fileName}};
        // An unreadable file still gets its column keys below; "error" comes on top of them. A
        // column keyed "file" or "error" would overwrite these values, as insert replaces.
        if (!row.readable)
            object.insert(QStringLiteral("error"), row.firstProblem);
        for (const ProgramColumnInfo& c : ProgramColumns())
            object.insert(c.key, ColumnJson(row, c.column));
        array.append(object);
    }
    return QJsonDocument(array).toJson(QJsonDocument::Indented);
}

ListRun RunList(const QStringList& args)
{
    QCommandLineParser parser;
    // Makes -help mean --help; by default Qt would read it as the short options h, e, l and p.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption format(QStringLiteral("format"), QString(),
                                    QStringLiteral("text|json"), QStringLiteral("text"));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    parser.addOptions({format, help});
    parser.addPositionalArgument(QStringLiteral("dir"), QString());
    // The parser skips the first element as the program's name, so one is put in front of args.
    if (!parser.parse(QStringList{QStringLiteral("cfm list")} + args))
        return Usage(parser.errorText());
    // Help wins over a bad format or folder, but not over an unknown option, which has already
    // failed the parse.
    if (parser.isSet(help))
        return {ExitCode::Done, kHelp.toUtf8(), {}};
    const QString form = parser.value(format);
    if (form != QStringLiteral("text") && form != QStringLiteral("json"))
        return Usage(QStringLiteral("--format is text or json, not '%1'").arg(form));
    const QStringList positional = parser.positionalArguments();
    if (positional.size() > 1)
        return Usage(QStringLiteral("one folder at most, not %1").arg(positional.size()));
    const QString folder = positional.isEmpty() ? QStringLiteral(".") : positional.first();
    if (!QFileInfo(folder).isDir())
        return {ExitCode::Unreadable,
                {},
                QStringLiteral("cfm list: there is no folder '%1'\n").arg(folder)};

    ListRun run;
    // The context and the PAD files are read once for the folder and shared by all its rows.
    const ListContext context = ReadListContext(folder);
    QList<ProgramRow> rows;
    const QDir dir(folder);
    const PadFiles pads = PadFilesIn(folder);
    for (const QString& name : ProgramFilesIn(folder)) {
        const QString path = dir.filePath(name);
        rows.append(ReadProgramRow(path, context, PadFileOf(path, pads)));
        // An unreadable file keeps its row and the loop goes on. With the second of three files
        // unreadable, the list has three rows, err one line, and the exit code stays Unreadable.
        if (!rows.last().readable) {
            run.exitCode = ExitCode::Unreadable;
            run.err += QStringLiteral("cfm list: %1\n").arg(rows.last().firstProblem);
        }
    }
    // A folder without programs gives an empty array, or the heading line alone.
    run.out = form == QStringLiteral("json") ? ListJson(rows) : ListText(rows).toUtf8();
    return run;
}

int ListCommand(const QStringList& args)
{
    const ListRun run = RunList(args);
    return WriteResult(run.out, run.err, run.exitCode);
}

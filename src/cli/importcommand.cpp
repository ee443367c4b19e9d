#include "cli/importcommand.h"

#include "author/authorfile.h"
#include "cli/exitcodes.h"
#include "cli/streammessenger.h"
#include "exports/jsonimport.h"
#include "forms/formvalues.h"
#include "namevalue/datafile.h"
#include "namevalue/filelookup.h"
#include "programfile/programsave.h"
#include "session/session.h"

#include <QCommandLineParser>
#include <QFile>

namespace {

const QString kHelp = QStringLiteral(
    "Usage: cfm import --format=json [--yes] FILE.json\n"
    "\n"
    "Writes the program description files (and the author file) that FILE.json describes\n"
    "into the current folder, as Update on the screens writes them. FILE.json holds one\n"
    "object or an array of them, as cfm export --format=json writes; - reads standard input.\n"
    "\n"
    "Options:\n"
    "  --format=json   the form of FILE.json; json is the only one\n"
    "  --yes           answer Yes to the questions Update would ask (adding or replacing\n"
    "                  a file); without it they are refused and nothing is written\n"
    "  -h, --help      show this help\n"
    "\n"
    "Exit codes: 0 written, 1 wrong command line, 2 a file cannot be read or written,\n"
    "3 nothing written because FILE.json is not fit or a question was refused.\n");

// The largest JSON file taken: far more than the largest description.
constexpr qint64 kMaxJsonBytes = 16 * 1024 * 1024;

class Quiet : public Messenger
{
public:
    void Show(const QString&) override {}
    bool AskYesNo(const QString&, Default) override { return false; }
};

bool ReadInput(const QString& file, QIODevice& in, QByteArray& bytes, QString& error)
{
    QFile named(file);
    QIODevice* device = &in;
    if (file != QStringLiteral("-")) {
        if (!named.open(QIODevice::ReadOnly)) {
            error = named.errorString();
            return false;
        }
        device = &named;
    }
    bytes = device->read(kMaxJsonBytes + 1);
    if (bytes.size() > kMaxJsonBytes) {
        error = QStringLiteral("the file is larger than 16 MB");
        return false;
    }
    return true;
}

// Writes one described file through the screens' savers.
bool Save(const ImportedFile& file, Session& session, Messenger& messenger)
{
    if (file.isAuthor) {
        // The author screen's Update replaces the file it read; an import
        // read none, so replacing the author's file is asked first.
        const QString found = FindEntryNoCase(session.directory, kAuthorFileName);
        if (!found.isEmpty() &&
            !messenger.AskYesNo(QStringLiteral("%1 exists. Replace it? ").arg(found),
                                Messenger::Default::No))
            return false;
        session.Author = file.author;
        return SaveAuthor(session, messenger);
    }
    session.Program = file.program;
    session.ProgramState = 1; // a name typed, no file read for it
    session.programFileRead.clear();
    return SaveProgram(session, messenger);
}

} // namespace

int RunImport(const QStringList& arguments, const QString& directory, QIODevice& in, QIODevice& out,
              QIODevice& err)
{
    StreamMessenger say(err, QStringLiteral("import"), false);
    QCommandLineParser parser;
    const QCommandLineOption format(QStringLiteral("format"), QString(), QStringLiteral("FORMAT"));
    const QCommandLineOption yes(QStringLiteral("yes"));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    parser.addOptions({format, yes, help});
    QString usage;
    if (!parser.parse(QStringList{QStringLiteral("cfm import")} + arguments))
        usage = parser.errorText();
    else if (parser.isSet(help)) {
        out.write(kHelp.toUtf8());
        return ExitCode::Done;
    } else if (parser.value(format) != QStringLiteral("json"))
        usage = QStringLiteral("--format=json is needed");
    else if (parser.positionalArguments().size() != 1)
        usage = QStringLiteral("one JSON file is needed");
    if (!usage.isEmpty()) {
        say.Show(usage);
        err.write("Try 'cfm import --help'.\n");
        return ExitCode::Usage;
    }

    const QString file = parser.positionalArguments().first();
    QByteArray bytes;
    QString error;
    if (!ReadInput(file, in, bytes, error)) {
        say.Show(ReadFailureMessage(file, error));
        return ExitCode::Unreadable;
    }

    Session session;
    session.directory = directory;
    Quiet quiet;
    session.Classes.BuildClasses(1, quiet);
    FormValues authorScreen;
    LoadAuthor(session, authorScreen, quiet); // for its number and its file's name
    const JsonImport parsed = ParseImportJson(bytes, session.Classes, session.Author.LINK);
    if (!parsed.errors.isEmpty()) {
        for (const QString& e : parsed.errors)
            say.Show(file + QStringLiteral(": ") + e);
        say.Show(QStringLiteral("nothing written"));
        return ExitCode::Refused;
    }

    StreamMessenger messenger(err, QStringLiteral("import"), parser.isSet(yes));
    for (const ImportedFile& f : parsed.files) {
        if (Save(f, session, messenger))
            continue;
        // A file system's refusal reads "cannot save NAME - reason"; the
        // savers' own refusals of the data say "cannot save - ..." or
        // "cannot.  ...".
        const QString& last = messenger.LastMessage();
        const bool systemFailed = !messenger.Refused() &&
                                  last.startsWith(QStringLiteral("cannot save ")) &&
                                  !last.startsWith(QStringLiteral("cannot save -"));
        return systemFailed ? ExitCode::Unreadable : ExitCode::Refused;
    }
    return ExitCode::Done;
}

#include "cli/importcommand.h"

#include "author/authorfile.h"
#include "cli/clioutput.h"
#include "cli/exitcodes.h"
#include "cli/streammessenger.h"
#include "core/messenger.h"
#include "exports/jsonimport.h"
#include "exports/padimportplan.h"
#include "namevalue/datafile.h"
#include "namevalue/filelookup.h"
#include "programfile/programsave.h"
#include "session/session.h"

#include <QCommandLineParser>
#include <QFile>
#include <QFileDevice>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kHelp = QStringLiteral(
    "Usage: cfm import --format=json [--yes] FILE.json\n"
    "       cfm import --format=pad [--yes] FILE.xml...\n"
    "\n"
    "Writes the program description files (and the author file) that FILE.json describes\n"
    "into the current folder, as Update on the screens writes them. FILE.json holds one\n"
    "object or an array of them, as cfm export --format=json writes; - reads standard input.\n"
    "Every file is checked before the first one is written, and either all of them are\n"
    "written or none.\n"
    "\n"
    "With --format=pad each FILE.xml is a PAD file, from cfm or any other tool: it gives\n"
    "NAME.qmb (NAME from the file's name, or from its Program_Name) with what maps, and is\n"
    "kept as NAME.xml with the facts a program file cannot hold. Every value that had to be\n"
    "cut or could not be mapped is listed. An empty folder gets author.qmb from the\n"
    "company; an author file that holds a name is never replaced.\n"
    "\n"
    "Options:\n"
    "  --format=FORMAT json, or pad for PAD 3.11 files\n"
    "  --yes           write the files, answering Yes to the questions Update would ask\n"
    "                  (adding or replacing a file); without it nothing is written, and\n"
    "                  the files that would be written and the questions are listed\n"
    "  -h, --help      show this help\n"
    "\n"
    "Exit codes: 0 written, 1 wrong command line, 2 a file cannot be read or written,\n"
    "3 nothing written because a file is not fit, a question was refused or --yes\n"
    "was not given.\n");

// Opens the named JSON file the way data files are opened: without waiting
// (a named pipe nobody writes to is refused, not waited on) and only when it
// is a regular file; it is then read as a stream, so it has no size limit
// of its own.
bool OpenInput(const QString& file, QFile& named, QString& error)
{
    const QByteArray name = QFile::encodeName(file);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat status;
    if (fd < 0 || ::fstat(fd, &status) != 0) {
        error = QString::fromLocal8Bit(std::strerror(errno));
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    if (!S_ISREG(status.st_mode)) {
        error = S_ISDIR(status.st_mode) ? QStringLiteral("Is a directory")
                                        : QStringLiteral("Not a regular file");
        ::close(fd);
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!named.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        error = named.errorString();
        ::close(fd);
        return false;
    }
    return true;
}

// Makes every check and asks every question of the screens' Update for one
// described file, and builds its bytes; nothing is written.
bool Plan(const ImportedFile& file, Session& session, Messenger& messenger, PlannedSave& plan)
{
    if (file.isAuthor) {
        // The author screen's Update replaces the file it read; an import
        // read none, so replacing the author's file is asked first.
        // One that could not be read is asked about as such by the plan.
        const QString found = FindEntryNoCase(session.directory, kAuthorFileName);
        if (!found.isEmpty() && session.authorStamp.kind != FileStamp::Kind::Unreadable &&
            !messenger.AskYesNo(QStringLiteral("%1 exists. Replace it? ").arg(found),
                                Messenger::Default::No))
            return false;
        session.Author = file.author;
        return PlanAuthorSave(session, messenger, plan);
    }
    session.Program = file.program;
    session.ProgramState = 1; // a name typed, no file read for it
    session.programFileRead.clear();
    return PlanProgramSave(session, messenger, plan);
}

QStringList FileNames(const QList<PlannedSave>& plans)
{
    QStringList names;
    for (const PlannedSave& plan : plans)
        names.append(plan.fileName);
    return names;
}

// Writes the planned files when everything was fit and --yes was given,
// all of them or none.
int WritePlanned(bool fit, const QList<PlannedSave>& plans, bool yes, Messenger& say);

} // namespace

int RunPadImport(const QStringList& files, bool yes, const QString& directory, QIODevice& err)
{
    StreamMessenger say(err, QStringLiteral("import"), false);
    QList<PadImportSource> sources;
    for (const QString& file : files) {
        PadImportSource source;
        QString error;
        if (file == QStringLiteral("-") || !ReadPadImportSource(file, source, error)) {
            say.Show(ReadFailureMessage(file, file == QStringLiteral("-")
                                                  ? QStringLiteral("a PAD file is read from a file")
                                                  : error));
            return ExitCode::Unreadable;
        }
        sources.append(source);
    }
    Session session;
    session.directory = directory;
    SilentMessenger quiet;
    session.Classes.BuildClasses(1, quiet);
    LoadAuthorRecord(session, quiet); // its number, and whether it is blank
    StreamMessenger messenger(err, QStringLiteral("import"), yes);
    PadImportPlan plan;
    const bool fit = PlanPadImport(sources, session, messenger, plan);
    for (const QString& note : plan.notes)
        say.Show(note);
    return WritePlanned(fit, plan.saves, yes, say);
}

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
        return WriteHelp(kHelp, out, err);
    } else if (parser.value(format) == QStringLiteral("pad")) {
        if (parser.positionalArguments().isEmpty())
            usage = QStringLiteral("a PAD file is needed");
    } else if (parser.value(format) != QStringLiteral("json"))
        usage = QStringLiteral("--format=json or --format=pad is needed");
    else if (parser.positionalArguments().size() != 1)
        usage = QStringLiteral("one JSON file is needed");
    if (!usage.isEmpty()) {
        say.Show(usage);
        err.write("Try 'cfm import --help'.\n");
        return ExitCode::Usage;
    }

    if (parser.value(format) == QStringLiteral("pad"))
        return RunPadImport(parser.positionalArguments(), parser.isSet(yes), directory, err);

    const QString file = parser.positionalArguments().first();
    QFile named;
    QString error;
    if (file != QStringLiteral("-") && !OpenInput(file, named, error)) {
        say.Show(ReadFailureMessage(file, error));
        return ExitCode::Unreadable;
    }

    Session session;
    session.directory = directory;
    SilentMessenger quiet;
    session.Classes.BuildClasses(1, quiet);
    LoadAuthorRecord(session, quiet); // for its number and its file's name
    // Read object by object, so that an export of any size comes back.
    JsonImport parsed;
    ReadImportJson(
        file == QStringLiteral("-") ? in : named, session.Classes, session.Author.LINK,
        [&parsed](ImportedFile& f) { parsed.files.append(std::move(f)); }, parsed.errors);
    if (!parsed.errors.isEmpty()) {
        for (const QString& e : parsed.errors)
            say.Show(file + QStringLiteral(": ") + e);
        say.Show(QStringLiteral("nothing written"));
        return ExitCode::Refused;
    }

    // Every file is checked, and every question asked, before the first
    // one is written; then all of them are written, or none.
    StreamMessenger messenger(err, QStringLiteral("import"), parser.isSet(yes));
    QList<PlannedSave> plans;
    bool fit = true;
    for (const ImportedFile& f : parsed.files) {
        PlannedSave plan;
        if (Plan(f, session, messenger, plan))
            plans.append(plan);
        else
            fit = false;
    }
    return WritePlanned(fit, plans, parser.isSet(yes), say);
}

namespace {

int WritePlanned(bool fit, const QList<PlannedSave>& plans, bool yes, Messenger& say)
{
    if (!fit) {
        say.Show(QStringLiteral("nothing written"));
        return ExitCode::Refused;
    }
    if (!yes) {
        say.Show(QStringLiteral("nothing written without --yes; it would write %1")
                     .arg(FileNames(plans).join(QStringLiteral(", "))));
        return ExitCode::Refused;
    }
    const SaveAllResult saved = SaveDataFiles(plans);
    for (const QString& warning : saved.notSynced)
        say.Show(warning);
    if (saved.ok)
        return ExitCode::Done;
    say.Show(SaveFailureMessage(plans.at(saved.failed).fileName, saved.error));
    if (saved.notRestored.isEmpty())
        say.Show(QStringLiteral("nothing written: every file is as it was"));
    else
        say.Show(QStringLiteral("these files could not be put back as they were: %1")
                     .arg(saved.notRestored.join(QStringLiteral(", "))));
    return ExitCode::Unreadable;
}

} // namespace

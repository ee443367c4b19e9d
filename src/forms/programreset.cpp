/*
 * Brings the program record, the session's notes about the program file and the screen's controls
 * back to a common starting point. The record is reset before the author is shown, because the
 * number shown is read back from the record. The drop-down is filled last, from a name list the
 * session keeps and has ProgramList build from the folder. A load runs this reset first and then
 * puts its own values over it.
 */
#include "forms/programreset.h"

#include "forms/formvalues.h"
#include "namevalue/filelookup.h"
#include "namevalue/trim.h"
#include "namevalue/valueforms.h"
#include "session/session.h"

#include <algorithm>

namespace {
void ClearControls(FormValues& screen)
{
    namespace C = ProgramControls;
    for (const ProgramTextField& f : ProgramTextFields())
        screen.text[f.control].clear();
    for (const ProgramNumberField& f : ProgramSizeFields())
        screen.text[f.control].clear();
    for (const ProgramDateField& f : ProgramDateFields())
        screen.text[f.control].clear();
    for (const ProgramFlagField& f : ProgramEnvFields())
        screen.checked[f.control] = false;
    screen.checked[C::HDReq] = false;
    for (const ProgramClassField& f : ProgramClassFields())
        screen.index[f.control] = 0;
    for (const ProgramSectionField& f : ProgramSections())
        screen.text[f.control].clear();
}

// Sets all four buttons, so that exactly one is on whatever was chosen before.
void SelectAddRevision(FormValues& screen)
{
    namespace C = ProgramControls;
    screen.checked[C::RevAdd] = true;
    screen.checked[C::RevMaint] = false;
    screen.checked[C::RevUpdate] = false;
    screen.checked[C::RevDelete] = false;
    screen.text[C::RevDate].clear();
    screen.text[C::RevReason].clear();
}
} // namespace

namespace {
// The program's name from its file's name: without ".qmb", in capitals,
// without blanks around it. A name in ASCII (nearly every one) is made in
// one pass; a folder may hold 100,000 of them.
QString ProgramNameOf(const QString& file)
{
    // The last four characters are dropped unseen, so file must end in a four-character extension
    // such as ".qmb".
    const QStringView stem = QStringView(file).chopped(4);
    // Outside ASCII, capitals can change the length (the German sharp s becomes SS), so such names
    // cannot use the fixed-size copy below.
    if (!std::all_of(stem.begin(), stem.end(), [](QChar c) { return c.unicode() < 0x80; }))
        return TrimBlanks(stem.toString().toUpper());
    qsizetype begin = 0;
    while (begin < stem.size() && stem[begin] == u' ')
        ++begin;
    // For a stem of blank, "foo", blank, begin is 1 and the end is 4, which leaves three
    // characters.
    const QStringView trimmed = stem.sliced(begin, EndWithoutBlanks(stem, begin) - begin);
    QString name(trimmed.size(), Qt::Uninitialized);
    std::transform(trimmed.begin(), trimmed.end(), name.begin(), [](QChar c) {
        return c >= u'a' && c <= u'z' ? QChar(c.unicode() - (u'a' - u'A')) : c;
    });
    return name;
}
} // namespace

QStringList ProgramList(const QString& directory)
{
    const QStringList files = ListQmbFiles(directory);
    QStringList names;
    names.reserve(files.size());
    for (const QString& file : files) {
        QString name = ProgramNameOf(file);
        // Compared after the change to capitals, so the author file is left out however its name
        // is written.
        if (name != QLatin1String("AUTHOR"))
            names.append(std::move(name));
    }
    return names;
}

QString AuthorDisplayName(const QString& firstName, const QString& lastName, const QString& company)
{
    // "Ann", "Lee" and "Acme" give "Ann Lee/Acme"; without a last name the blank after the first
    // stays, as in "Ann /Acme".
    QString name;
    if (const QString first = TrimBlanks(firstName); !first.isEmpty())
        name += first + u' ';
    if (const QString last = TrimBlanks(lastName); !last.isEmpty())
        name += last;
    if (const QString firm = TrimBlanks(company); !firm.isEmpty())
        name += u'/' + firm;
    // The cut comes after joining, so a long name can push out part or all of the company.
    return name.left(40);
}

void ShowProgramAuthor(const Session& session, FormValues& screen)
{
    const AuthorRecord& author = session.Author;
    screen.text[ProgramControls::AuthNumber] = FiveCharacterNumber(session.Program.PLINK);
    screen.text[ProgramControls::AuthName] =
        AuthorDisplayName(author.FIRSTNAME, author.LASTNAME, author.COMPANY);
}

void ResetProgramScreen(Session& session, FormValues& screen)
{
    session.ProgramState = 0;
    // Both pairs of file name and stamp are cleared together; a load then fills the pair for a
    // file that was read or the pair for one that could not be.
    session.programFileRead.clear();
    session.programStamp = FileStamp();
    session.programFileUnread.clear();
    session.programUnreadStamp = FileStamp();
    session.Program.Reset(session.ClassLevel, session.Author.LINK);
    ClearControls(screen);
    SelectAddRevision(screen);

    const QStringList programs = session.programNames.Names(session.directory, ProgramList);
    ShowProgramAuthor(session, screen);
    screen.items[ProgramControls::Prog] = programs;
    // This puts the first program's name in the box, so a caller that wants another name must set
    // it after the reset.
    screen.text[ProgramControls::Prog] = programs.isEmpty() ? QString() : programs.first();
}

// Loading a program description file of any content into the record and the
// screen texts, then saving it, straight from the record and the way Update
// does it through the screen.

#include "fuzzsupport.h"

#include "core/formvalues.h"
#include "core/session.h"
#include "namevalue/codepage.h"
#include "namevalue/datafile.h"
#include "namevalue/namevalueline.h"
#include "namevalue/trim.h"
#include "namevalue/valueforms.h"
#include "programfile/programload.h"
#include "programfile/programsave.h"
#include "programscreen/programcontrols.h"
#include "programscreen/programtransfer.h"

namespace {

namespace C = ProgramControls;

const QString kName = QStringLiteral("FUZZ");
const QString kFileName = QStringLiteral("FUZZ.qmb");

bool IsLoadMessage(const QString& message)
{
    if (message == kInvalidCharacterMessage ||
        message == QStringLiteral("Unknown line in Program in file. Ignored"))
        return true;
    for (const ProgramSectionField& f : ProgramSections()) {
        if (message == QStringLiteral("Invalid line in %1. Ignored").arg(f.name))
            return true;
    }
    return false;
}

Session NewSession()
{
    Session session;
    session.directory = FuzzDirectory();
    FuzzMessenger messenger;
    FUZZ_CHECK(session.Classes.BuildClasses(1, messenger));
    return session;
}

void CheckFlag(qint16 flag, bool checked)
{
    FUZZ_CHECK(flag == kTrue || flag == kFalse);
    FUZZ_CHECK(checked == (flag == kTrue));
}

// What every loaded record and screen must look like, whatever the file held.
void CheckLoaded(const Session& session, const FormValues& screen)
{
    const ProgramRecord& r = session.Program;
    FUZZ_CHECK(session.ProgramState == 2);
    FUZZ_CHECK(session.programFileRead == kFileName);
    FUZZ_CHECK(screen.Text(C::Prog) == kName);
    FUZZ_CHECK(r.PROGRAM.size() == 8 && r.MAINTCOMMENT.size() == 20);
    FUZZ_CHECK(r.MAINTTYPE == QStringLiteral("U") && r.MAINTDATE == NoDate());
    for (const ProgramTextField& f : ProgramTextFields())
        FUZZ_CHECK((r.*f.field).size() == f.width);
    for (const ProgramFlagField& f : ProgramEnvFields())
        CheckFlag(r.*f.field, screen.Checked(f.control));
    CheckFlag(r.HDREQ, screen.Checked(C::HDReq));
    for (const ProgramDateField& f : ProgramDateFields()) {
        const QDate date = r.*f.field;
        FUZZ_CHECK(date.isValid());
        const QString shown = screen.Text(f.control);
        FUZZ_CHECK(shown.isEmpty() ? date == NoDate() : shown == DateText(date));
    }
    for (const ProgramClassField& f : ProgramClassFields()) {
        const int position = screen.Index(f.control);
        FUZZ_CHECK(position >= 0 && position < session.Classes.ClassCount());
    }
    for (const ProgramSectionField& f : ProgramSections()) {
        const LineSection& section = r.*f.field;
        FUZZ_CHECK(section.Capacity() == (f.name == QStringLiteral("FIDDIZ") ? 10 : 150));
        FUZZ_CHECK(section.count >= 0 && section.count <= section.Capacity());
        for (int k = 0; k < section.Capacity(); ++k) {
            const QString& line = section.lines.at(k);
            FUZZ_CHECK(!line.contains(u'\r') && !line.contains(u'\n'));
            FUZZ_CHECK(line == TrimBlanks(line));
            FUZZ_CHECK(k < section.count || line.isEmpty());
        }
        FUZZ_CHECK(screen.Text(f.control) == SectionBoxText(section));
    }
}

// The class choices live on the screen until the screen is taken in; the
// record takes them as Update would.
void TakeClasses(const FormValues& screen, ProgramRecord& record)
{
    for (const ProgramClassField& f : ProgramClassFields())
        record.*f.field = static_cast<qint16>(screen.Index(f.control));
}

// Saves the session's record to FUZZ.qmb, answering every question with Yes,
// checks the bytes and loads the file again, which gives no message.
Session SaveAndReload(Session& session, FormValues& screen)
{
    FuzzMessenger messenger;
    messenger.answer = true;
    FUZZ_CHECK(SaveProgram(session, messenger));
    FUZZ_CHECK(messenger.messages.isEmpty());
    FUZZ_CHECK(FuzzReadFile(kFileName) ==
               EncodeCp1252(ProgramFileText(session.Program, session.Classes)));

    Session again = NewSession();
    messenger.questions.clear();
    LoadProgram(kName, again, screen, messenger);
    FUZZ_CHECK(messenger.messages.isEmpty());
    CheckLoaded(again, screen);
    TakeClasses(screen, again.Program);
    return again;
}

QStringList FileLines(const Session& session)
{
    return SplitLines(ProgramFileText(session.Program, session.Classes));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzWriteFile(kFileName, FuzzBytes(data, size));

    Session session = NewSession();
    FormValues screen;
    FuzzMessenger messenger;
    LoadProgram(kName, session, screen, messenger);
    for (const QString& message : messenger.messages)
        FUZZ_CHECK(IsLoadMessage(message));
    FUZZ_CHECK(messenger.questions.isEmpty());
    CheckLoaded(session, screen);

    // The record as loaded, under the name it was read by: written and read
    // again it gives the same file text.
    session.Program.PROGRAM = FixedWidth(kName, 8);
    TakeClasses(screen, session.Program);
    const QString text = ProgramFileText(session.Program, session.Classes);
    const FormValues loadedScreen = screen;
    FormValues rereadScreen;
    const Session reread = SaveAndReload(session, rereadScreen);
    FUZZ_CHECK(ProgramFileText(reread.Program, reread.Classes) == text);

    // Update on the screen as it was loaded. Every stored line fits its
    // width and section, and the file gives back the single fields as
    // taken in and each section line without its surrounding blanks.
    session.ProgramState = 2;
    session.programFileRead = kFileName;
    ProgramScreenToRecord(loadedScreen, session);
    FUZZ_CHECK(session.ProgramState == 2);
    for (const ProgramSectionField& f : ProgramSections()) {
        const LineSection& section = session.Program.*f.field;
        FUZZ_CHECK(section.count >= 0 && section.count <= section.Capacity());
        FUZZ_CHECK(section.needed >= section.count);
        for (int k = 0; k < section.count; ++k)
            FUZZ_CHECK(section.lines.at(k).size() <= f.width);
    }
    const Session updated = session;
    FormValues updatedScreen;
    const Session afterUpdate = SaveAndReload(session, updatedScreen);
    FUZZ_CHECK(FileLines(afterUpdate).mid(0, 44) == FileLines(updated).mid(0, 44));
    for (const ProgramSectionField& f : ProgramSections()) {
        const LineSection& saved = updated.Program.*f.field;
        const LineSection& back = afterUpdate.Program.*f.field;
        FUZZ_CHECK(back.count == saved.count);
        for (int k = 0; k < saved.count; ++k)
            FUZZ_CHECK(back.lines.at(k) == TrimBlanks(saved.lines.at(k)));
    }
    return 0;
}

// Loading a program description file of any content into the record and the
// screen texts, then saving it, straight from the record and the way Update
// does it through the screen.

#include "fuzzsupport.h"

#include "forms/formvalues.h"
#include "forms/programload.h"
#include "forms/programtransfer.h"
#include "model/programcontrols.h"
#include "namevalue/codepage.h"
#include "namevalue/datafile.h"
#include "namevalue/namevalueline.h"
#include "namevalue/trim.h"
#include "namevalue/valueforms.h"
#include "programfile/programread.h"
#include "programfile/programsave.h"
#include "session/session.h"

#include <QSet>

namespace {

namespace C = ProgramControls;

const QString kName = QStringLiteral("FUZZ");
const QString kFileName = QStringLiteral("FUZZ.qmb");

// The messages a load may give, made once rather than for every message.
bool IsLoadMessage(const QString& message)
{
    static const QSet<QString> known = [] {
        QSet<QString> texts{kInvalidCharacterMessage,
                            QStringLiteral("Unknown line in Program in file. Ignored")};
        for (const ProgramSectionField& f : ProgramSections())
            texts.insert(QStringLiteral("Invalid line in %1. Ignored").arg(f.name));
        return texts;
    }();
    return known.contains(message) || IsCountOfLeftOut(message, kFileName);
}

// A fresh session, copied from one whose class table was built once: the
// table is the same for every input, and building it each time took a good
// part of each run.
Session NewSession()
{
    static const Session prepared = [] {
        Session session;
        session.directory = FuzzDirectory();
        FuzzMessenger messenger;
        FUZZ_CHECK(session.Classes.BuildClasses(1, messenger));
        return session;
    }();
    return prepared;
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
// checks that the bytes are those of text, the record's file text, and loads
// the file again, which gives no message.
Session SaveAndReload(Session& session, const QString& text, FormValues& screen)
{
    FuzzMessenger messenger;
    messenger.answer = true;
    FUZZ_CHECK(SaveProgram(session, messenger));
    FUZZ_CHECK(messenger.messages.isEmpty());
    FUZZ_CHECK(FuzzReadFile(kFileName) == EncodeCp1252(text));

    Session again = NewSession();
    messenger.questions.clear();
    LoadProgram(kName, again, screen, messenger);
    FUZZ_CHECK(messenger.messages.isEmpty());
    CheckLoaded(again, screen);
    TakeClasses(screen, again.Program);
    return again;
}

QString FileText(const Session& session)
{
    return ProgramFileText(session.Program, session.Classes);
}

// The 44 single lines of a file text, which come before the sections.
QStringView SingleLines(const QString& text)
{
    qsizetype end = 0;
    for (int i = 0; i < 44 && end >= 0; ++i) {
        end = text.indexOf(QStringLiteral("\r\n"), end);
        if (end >= 0)
            end += 2;
    }
    return end < 0 ? QStringView(text) : QStringView(text).left(end);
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
    const QString text = FileText(session);
    const FormValues loadedScreen = screen;
    FormValues rereadScreen;
    const Session reread = SaveAndReload(session, text, rereadScreen);
    FUZZ_CHECK(FileText(reread) == text);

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
    const QString updatedText = FileText(updated);
    FormValues updatedScreen;
    const Session afterUpdate = SaveAndReload(session, updatedText, updatedScreen);
    FUZZ_CHECK(SingleLines(FileText(afterUpdate)) == SingleLines(updatedText));
    for (const ProgramSectionField& f : ProgramSections()) {
        const LineSection& saved = updated.Program.*f.field;
        const LineSection& back = afterUpdate.Program.*f.field;
        FUZZ_CHECK(back.count == saved.count);
        for (int k = 0; k < saved.count; ++k)
            FUZZ_CHECK(back.lines.at(k) == TrimBlanks(saved.lines.at(k)));
    }
    return 0;
}

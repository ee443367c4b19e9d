/*
 * Copies the program screen into the session's record, using the values of the box readers and
 * dropping their notes. The name goes in before ProgramState is settled, since the state depends
 * on the stored name. The remaining fields follow tables that pair a control with a record member,
 * so a field added to a table is taken here too.
 */
#include "forms/programtransfer.h"

#include "forms/boxreading.h"
#include "forms/formvalues.h"
#include "model/programcontrols.h"
#include "namevalue/numbers.h"
#include "namevalue/trim.h"
#include "namevalue/valueforms.h"
#include "session/session.h"

namespace {

namespace C = ProgramControls;

QString RevisionType(const FormValues& screen)
{
    if (screen.Checked(C::RevAdd))
        return QStringLiteral("A");
    if (screen.Checked(C::RevMaint))
        return QStringLiteral("M");
    if (screen.Checked(C::RevUpdate))
        return QStringLiteral("U");
    // Also the answer when none of the four buttons is checked.
    return QStringLiteral("D");
}

} // namespace

void ProgramScreenToRecord(const FormValues& screen, Session& session)
{
    ProgramRecord& record = session.Program;
    // A text that gives no number leaves PLINK as it was.
    if (const std::optional<qint32> number = ToInt32(screen.Text(C::AuthNumber)))
        record.PLINK = *number;
    record.CLASSLEVEL = session.ClassLevel;

    record.PROGRAM = ReadProgramNameBox(screen.Text(C::Prog)).value;
    // A blank name forces 0 and a name lifts 0 to 1; a state of 2 stays, so a program that was
    // read still counts as read.
    if (TrimBlanks(record.PROGRAM).isEmpty())
        session.ProgramState = 0;
    else if (session.ProgramState == 0)
        session.ProgramState = 1;

    record.MAINTTYPE = RevisionType(screen);
    record.MAINTDATE = ReadDateBox(screen.Text(C::RevDate)).value;
    record.MAINTCOMMENT = ReadTextBox(screen.Text(C::RevReason), kMaintCommentWidth).value;

    for (const ProgramTextField& f : ProgramTextFields())
        record.*f.field = ReadTextBox(screen.Text(f.control), f.width).value;
    for (const ProgramDateField& f : ProgramDateFields())
        record.*f.field = ReadDateBox(screen.Text(f.control)).value;
    for (const ProgramNumberField& f : ProgramSizeFields())
        record.*f.field = ReadSizeBox(screen.Text(f.control)).value;
    for (const ProgramFlagField& f : ProgramEnvFields())
        record.*f.field = screen.Checked(f.control) ? kTrue : kFalse;
    for (const ProgramClassField& f : ProgramClassFields())
        record.*f.field = static_cast<qint16>(screen.Index(f.control));
    record.HDREQ = screen.Checked(C::HDReq) ? kTrue : kFalse;

    for (const ProgramSectionField& f : ProgramSections())
        ReadSectionBox(screen.Text(f.control), record.*f.field, f.width);
}

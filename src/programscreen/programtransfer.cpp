/*
 * Carries what stands on the program screen into the session's program record. Most fields go
 * through tables that pair a control with a record member, so a row added to such a table is
 * copied without a change here. The name is stored before the session's state is set, because the
 * state follows from it.
 */
#include "programscreen/programtransfer.h"

#include "core/formvalues.h"
#include "core/session.h"
#include "namevalue/numbers.h"
#include "namevalue/trim.h"
#include "namevalue/valueforms.h"
#include "programscreen/programcontrols.h"
#include "textfmt/paragraphs.h"

namespace {

namespace C = ProgramControls;

// The first checked option wins, and with none of these three checked the answer is "D".
QString RevisionType(const FormValues& screen)
{
    if (screen.Checked(C::RevAdd))
        return QStringLiteral("A");
    if (screen.Checked(C::RevMaint))
        return QStringLiteral("M");
    if (screen.Checked(C::RevUpdate))
        return QStringLiteral("U");
    return QStringLiteral("D");
}

// An empty box, or text that is no number, gives 0.
float SizeFromBox(const QString& text)
{
    if (text.isEmpty())
        return 0;
    return ParseSingle(text).value_or(0.0f);
}

} // namespace

void ProgramScreenToRecord(const FormValues& screen, Session& session)
{
    ProgramRecord& record = session.Program;
    // Text that is no number leaves the record's old PLINK in place.
    if (const std::optional<qint32> number = ToInt32(screen.Text(C::AuthNumber)))
        record.PLINK = *number;
    record.CLASSLEVEL = session.ClassLevel;

    record.PROGRAM = FixedWidth(TrimBlanks(screen.Text(C::Prog)), kProgramNameWidth);
    // A blank name sets the state to 0, and a name turns 0 into 1; any other state, such as 2, is
    // kept.
    if (TrimBlanks(record.PROGRAM).isEmpty())
        session.ProgramState = 0;
    else if (session.ProgramState == 0)
        session.ProgramState = 1;

    record.MAINTTYPE = RevisionType(screen);
    record.MAINTDATE = DateFromBox(screen.Text(C::RevDate));
    record.MAINTCOMMENT = FixedWidth(screen.Text(C::RevReason), kMaintCommentWidth);

    for (const ProgramTextField& f : ProgramTextFields())
        record.*f.field = FixedWidth(screen.Text(f.control), f.width);
    for (const ProgramDateField& f : ProgramDateFields())
        record.*f.field = DateFromBox(screen.Text(f.control));
    for (const ProgramNumberField& f : ProgramSizeFields())
        record.*f.field = SizeFromBox(screen.Text(f.control));
    for (const ProgramFlagField& f : ProgramEnvFields())
        record.*f.field = screen.Checked(f.control) ? kTrue : kFalse;
    for (const ProgramClassField& f : ProgramClassFields())
        record.*f.field = static_cast<qint16>(screen.Index(f.control));
    record.HDREQ = screen.Checked(C::HDReq) ? kTrue : kFalse;

    for (const ProgramSectionField& f : ProgramSections()) {
        // A reference, so that the result lands in the record itself and not in a copy.
        LineSection& section = record.*f.field;
        section.needed = WrapLines(screen.Text(f.control), section.lines, section.count, f.width);
    }
}

/*
 * Checks what a screen holds by turning it into a record first and handing that record to the rule
 * functions. The session comes in const and the conversions fill copies, so a check leaves it as
 * it was. The two place functions serve the way back, from the field name in an issue to the
 * control that shows it.
 */
#include "checks/screenchecks.h"

#include "checks/authorchecks.h"
#include "checks/programchecks.h"
#include "core/messenger.h"
#include "forms/authortransfer.h"
#include "forms/formvalues.h"
#include "forms/programtransfer.h"
#include "model/authorrecord.h"
#include "model/programcontrols.h"
#include "model/programrecord.h"
#include "namevalue/numbers.h"
#include "namevalue/valueforms.h"
#include "session/session.h"

QList<CheckIssue> CheckProgramScreen(const FormValues& screen, const Session& session)
{
    // The conversion fills the session it is given, so it gets a copy.
    Session copy = session;
    ProgramScreenToRecord(screen, copy);
    CheckContext context;
    context.authorLink = session.Author.LINK;
    return CheckProgram(copy.Program, context);
}

QList<CheckIssue> CheckAuthorScreen(const FormValues& screen, const Session& session)
{
    AuthorRecord record = session.Author;
    SilentMessenger silent;
    // The number Update would store: a box without a number keeps the
    // record's.
    AuthorScreenToRecord(screen, record, silent, session.authorFileName);
    return CheckAuthor(record, CheckContext{});
}

ScreenPlace ProgramFieldPlace(const QString& field)
{
    if (const std::optional<SectionLineName> line = ParseSectionLineName(field);
        line && line->line > 0 && field.size() > NameOf(line->section).size())
        return {Facts(line->section).control, line->line};
    if (const std::optional<ProgramField> f = FindProgramField(field))
        return {Facts(*f).control, 0};
    return {};
}

ScreenPlace AuthorFieldPlace(const QString& field)
{
    if (const std::optional<AuthorField> f = FindAuthorField(field))
        return {Facts(*f).control, 0};
    return {};
}

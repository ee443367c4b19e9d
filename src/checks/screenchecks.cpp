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

namespace {

QString S(const char* text)
{
    return QString::fromUtf8(text);
}

// The screen transfers may talk; a check only looks.
class Silent : public Messenger
{
public:
    void Show(const QString&) override {}
    bool AskYesNo(const QString&, Default) override { return false; }
};

} // namespace

QList<CheckIssue> CheckProgramScreen(const FormValues& screen, const Session& session)
{
    Session copy = session;
    ProgramScreenToRecord(screen, copy);
    CheckContext context;
    context.authorLink = session.Author.LINK;
    return CheckProgram(copy.Program, context);
}

QList<CheckIssue> CheckAuthorScreen(const FormValues& screen, const Session& session)
{
    AuthorRecord record = session.Author;
    Silent silent;
    // The number Update would store: a box without a number keeps the
    // record's.
    AuthorScreenToRecord(screen, record, silent, session.authorFileName);
    return CheckAuthor(record, CheckContext{});
}

ScreenPlace ProgramFieldPlace(const QString& field)
{
    namespace C = ProgramControls;
    static const QHash<QString, QString> kOwn = {
        {S("PLINK"), C::AuthNumber},       {S("PROGRAM"), C::Prog}, {S("MAINTDATE"), C::RevDate},
        {S("MAINTCOMMENT"), C::RevReason}, {S("HDREQ"), C::HDReq},
    };
    if (kOwn.contains(field))
        return {kOwn.value(field), 0};
    for (const ProgramTextField& f : ProgramTextFields())
        if (f.name == field)
            return {f.control, 0};
    for (const ProgramDateField& f : ProgramDateFields())
        if (f.name == field)
            return {f.control, 0};
    for (const ProgramNumberField& f : ProgramSizeFields())
        if (f.name == field)
            return {f.control, 0};
    for (const ProgramFlagField& f : ProgramEnvFields())
        if (f.name == field)
            return {f.control, 0};
    for (const ProgramClassField& f : ProgramClassFields())
        if (f.name == field)
            return {f.control, 0};
    for (const ProgramSectionField& f : ProgramSections()) {
        if (!field.startsWith(f.name))
            continue;
        const QString number = field.mid(f.name.size());
        if (number.isEmpty())
            return {f.control, 0};
        bool ok = false;
        const int line = number.toInt(&ok);
        if (ok && line > 0)
            return {f.control, line};
    }
    return {};
}

ScreenPlace AuthorFieldPlace(const QString& field)
{
    if (field == S("LINK"))
        return {kAuthorNumberControl, 0};
    for (const AuthorTextField& f : AuthorTextFields())
        if (f.name == field)
            return {f.control, 0};
    for (const AuthorDateField& f : AuthorDateFields())
        if (f.name == field)
            return {f.control, 0};
    for (const AuthorFlagField& f : AuthorFlagFields())
        if (f.name == field)
            return {f.control, 0};
    return {};
}

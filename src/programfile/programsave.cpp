#include "programfile/programsave.h"

#include "core/messenger.h"
#include "model/fields.h"
#include "namevalue/codepage.h"
#include "namevalue/datafile.h"
#include "namevalue/namevalueline.h"
#include "namevalue/numbers.h"
#include "namevalue/trim.h"
#include "namevalue/valueforms.h"
#include "programfile/programname.h"
#include "session/session.h"

#include <QFileInfo>

#include <functional>

namespace {

// The first value that the file's code page cannot hold, by the words the
// screen uses for its field; empty when every value fits.
QString FieldThatDoesNotFit(const ProgramRecord& record)
{
    if (!FitsCp1252(record.PROGRAM))
        return UserLabel(ProgramField::PROGRAM);
    if (!FitsCp1252(record.MAINTCOMMENT))
        return UserLabel(ProgramField::MAINTCOMMENT);
    for (const ProgramTextField& f : ProgramTextFields()) {
        if (!FitsCp1252(record.*f.field))
            return f.caption;
    }
    for (const ProgramSectionField& f : ProgramSections()) {
        const LineSection& section = record.*f.field;
        for (int i = 0; i < section.count; ++i) {
            if (!FitsCp1252(section.lines.at(i)))
                return f.tab;
        }
    }
    return QString();
}

// Asks, for each section whose text needed more lines than it holds,
// whether to save only the lines that fit. False at the first No.
bool AcceptCutSections(const ProgramRecord& record, Messenger& messenger)
{
    for (const ProgramSectionField& f : ProgramSections()) {
        const LineSection& section = record.*f.field;
        if (section.needed <= section.Capacity())
            continue;
        const QString question =
            QStringLiteral("The text on the tab \"%1\" needs %2 lines, but only %3 can be "
                           "saved. Save only the first %3 lines? ")
                .arg(f.tab)
                .arg(section.needed)
                .arg(section.Capacity());
        if (!messenger.AskYesNo(question, Messenger::Default::No))
            return false;
    }
    return true;
}

// True when the two names in the directory are one file. Compared through
// the file system as well, so that on a system that ignores letter case
// MYPROG.qmb and myprog.qmb count as the same file.
bool SameFile(const Session& session, const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    return a == b || QFileInfo(session.PathOf(a)) == QFileInfo(session.PathOf(b));
}

QString ReplaceQuestion(const QString& name)
{
    return QStringLiteral("Program Description File ") + name +
           QStringLiteral(".qmb exists. Replace it? ");
}

} // namespace

namespace {

using R = ProgramRecord;

// One line of the file: its name and how its value is written.
struct FileLine
{
    QString name;
    std::function<QString(const R&, const ClassTable&)> value;
};

FileLine Line(const ProgramTextField& f)
{
    return {f.name, [m = f.field](const R& r, const ClassTable&) { return r.*m; }};
}

FileLine Line(const ProgramDateField& f)
{
    return {f.name, [m = f.field](const R& r, const ClassTable&) { return DateText(r.*m); }};
}

FileLine Line(const ProgramNumberField& f)
{
    return {f.name, [m = f.field](const R& r, const ClassTable&) { return SingleText(r.*m); }};
}

FileLine Line(const ProgramFlagField& f)
{
    return {f.name, [m = f.field](const R& r, const ClassTable&) { return FlagText(r.*m); }};
}

FileLine Line(const ProgramClassField& f)
{
    return {f.name, [m = f.field](const R& r, const ClassTable& classes) {
                return classes.CodeForPosition(r.*m);
            }};
}

FileLine Text(QString R::*m)
{
    return Line(FieldOf(ProgramTextFields(), m));
}
FileLine Date(QDate R::*m)
{
    return Line(FieldOf(ProgramDateFields(), m));
}
FileLine Size(float R::*m)
{
    return Line(FieldOf(ProgramSizeFields(), m));
}
FileLine Env(qint16 R::*m)
{
    return Line(FieldOf(ProgramEnvFields(), m));
}
FileLine Class(qint16 R::*m)
{
    return Line(FieldOf(ProgramClassFields(), m));
}

// The 44 lines before the sections, in the order of the file. The names and
// value forms come from the field tables; only the fields that have no table
// are spelled out here.
const QList<FileLine>& SingleLines()
{
    static const QList<FileLine> lines = {
        {NameOf(ProgramField::PLINK),
         [](const R& r, const ClassTable&) { return QString::number(r.PLINK); }},
        {NameOf(ProgramField::CLASSLEVEL),
         [](const R& r, const ClassTable&) { return QString::number(r.CLASSLEVEL); }},
        {NameOf(ProgramField::PROGRAM), [](const R& r, const ClassTable&) { return r.PROGRAM; }},
        {NameOf(ProgramField::MAINTTYPE),
         [](const R& r, const ClassTable&) { return r.MAINTTYPE; }},
        {NameOf(ProgramField::MAINTDATE),
         [](const R& r, const ClassTable&) { return DateText(r.MAINTDATE); }},
        {NameOf(ProgramField::MAINTCOMMENT),
         [](const R& r, const ClassTable&) { return r.MAINTCOMMENT; }},
        Text(&R::SHORTDESC),
        Text(&R::MEDDESC),
        Text(&R::VERSION),
        Date(&R::ORIGDATE),
        Date(&R::CURDATE),
        Text(&R::ZIP1),
        Text(&R::ZIP2),
        Text(&R::ZIP3),
        Text(&R::ZIP4),
        Text(&R::ZIP5),
        Text(&R::ZIP6),
        Text(&R::VEND1),
        Text(&R::VEND2),
        Text(&R::VEND3),
        Text(&R::VEND4),
        Text(&R::VEND5),
        Text(&R::VEND6),
        Text(&R::SCREEN),
        Size(&R::SIZE1),
        Size(&R::SIZE2),
        Size(&R::SIZE3),
        Size(&R::SIZE4),
        Size(&R::SIZE5),
        Size(&R::SIZE6),
        Size(&R::SSIZE),
        Text(&R::TEXTENV),
        Env(&R::ENVDOS),
        Env(&R::ENVWIN),
        Env(&R::ENVWIN95),
        Env(&R::ENVOS2),
        Env(&R::ENVOTHER),
        Class(&R::CLASS1),
        Class(&R::CLASS2),
        Class(&R::CLASS3),
        Class(&R::CLASS4),
        Size(&R::MEMSIZE),
        {NameOf(ProgramField::HDREQ),
         [](const R& r, const ClassTable&) { return FlagText(r.HDREQ); }},
        Size(&R::HDSIZE),
    };
    return lines;
}

} // namespace

QString ProgramFileText(const ProgramRecord& r, const ClassTable& classes)
{
    QString out;
    // About the size of the largest file, so that it is not built by copying.
    out.reserve(4096 + 80 * (r.LONG.count + r.KEYW.count + r.REG.count + r.INST.count +
                             r.VINST.count + r.PERM.count + r.FIDDIZ.count));
    for (const FileLine& line : SingleLines())
        AppendNameValueLine(out, line.name, 0, line.value(r, classes));
    // Then each section's lines in table order, numbered from 1.
    for (const ProgramSectionField& f : ProgramSections()) {
        const LineSection& section = r.*f.field;
        for (int i = 0; i < section.count; ++i)
            AppendNameValueLine(out, f.name, i + 1, section.lines.at(i));
    }
    return out;
}

bool PlanProgramSave(const Session& session, Messenger& messenger, PlannedSave& plan)
{
    if (session.ProgramState == 0) {
        messenger.Show(kNotEstablishedMessage);
        return false;
    }
    const ProgramRecord& record = session.Program;
    const QString name = TrimBlanks(record.PROGRAM);
    if (!IsSafeProgramName(name)) {
        messenger.Show(QStringLiteral("cannot.  \"%1\" is not a name a file can have").arg(name));
        return false;
    }
    if (IsAuthorProgramName(name)) {
        messenger.Show(AuthorNameRefusal(name));
        return false;
    }
    if (const QString field = FieldThatDoesNotFit(record); !field.isEmpty()) {
        messenger.Show(CodePageRefusal(field));
        return false;
    }
    if (!AcceptCutSections(record, messenger))
        return false;

    // Replacing a file that was not read into the record is asked first.
    const QString existing = FindProgramFile(session.directory, name);
    QString question;
    // Adding a file destroys nothing; replacing one does.
    auto defaultAnswer = Messenger::Default::No;
    if (existing.isEmpty()) {
        if (session.ProgramState == 1) {
            question = kNewProgramQuestion;
            defaultAnswer = Messenger::Default::Yes;
        }
    } else if (session.ProgramState == 2 && SameFile(session, existing, session.programFileRead)) {
        // The file that was read, unless another program changed it since.
        question = ReplaceQuestionFor(session.PathOf(existing), existing, session.programStamp);
    } else {
        // A file that cannot be read, or could not be when it was to be
        // loaded, was never seen: the question says so.
        FileStamp now = CurrentStamp(session.PathOf(existing));
        if (now.kind != FileStamp::Kind::Unreadable &&
            SameFile(session, existing, session.programFileUnread))
            now = session.programUnreadStamp;
        question = now.kind == FileStamp::Kind::Unreadable
                       ? UnreadableFileQuestion(existing, now.reason)
                       : ReplaceQuestion(name);
    }
    if (!question.isEmpty() && !messenger.AskYesNo(question, defaultAnswer))
        return false;

    plan.fileName = existing.isEmpty() ? name + kProgramExtension : existing;
    plan.path = session.PathOf(plan.fileName);
    plan.bytes = EncodeCp1252(ProgramFileText(record, session.Classes));
    return true;
}

bool SaveProgram(Session& session, Messenger& messenger)
{
    PlannedSave plan;
    if (!PlanProgramSave(session, messenger, plan))
        return false;
    QString error;
    QString notSynced;
    FileStamp written;
    const bool saved = SaveDataFile(plan.path, plan.bytes, &error, &written, &notSynced);
    if (written.kind == FileStamp::Kind::Present) {
        // The file now holds what is on the screen: a further Update of it
        // replaces it without a question.
        session.programFileRead = plan.fileName;
        session.programStamp = written;
    }
    if (!saved) {
        messenger.Show(SaveFailureMessage(plan.fileName, error));
        return false;
    }
    if (!notSynced.isEmpty())
        messenger.Show(NotSyncedMessage(plan.fileName, notSynced));
    return true;
}

#include "programfile/programsave.h"

#include "core/messenger.h"
#include "core/session.h"
#include "namevalue/codepage.h"
#include "namevalue/datafile.h"
#include "namevalue/namevalueline.h"
#include "namevalue/numbers.h"
#include "namevalue/trim.h"
#include "namevalue/valueforms.h"
#include "programfile/programname.h"

#include <QFileInfo>

namespace {

// The first value that the file's code page cannot hold, by the words the
// screen uses for its field; empty when every value fits.
QString FieldThatDoesNotFit(const ProgramRecord& record)
{
    if (!FitsCp1252(record.PROGRAM))
        return QStringLiteral("Program");
    if (!FitsCp1252(record.MAINTCOMMENT))
        return QStringLiteral("Revision Reason");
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

QString ProgramFileText(const ProgramRecord& r, const ClassTable& classes)
{
    const QList<ProgramTextField>& texts = ProgramTextFields();
    const QList<ProgramNumberField>& sizes = ProgramSizeFields();
    QString out;
    auto line = [&out](const QString& name, const QString& value) {
        out += NameValueLine(name, value);
    };
    auto text = [&](int i) { line(texts[i].name, r.*texts[i].field); };
    auto size = [&](int i) { line(sizes[i].name, SingleText(r.*sizes[i].field)); };

    line(QStringLiteral("PLINK"), QString::number(r.PLINK));
    line(QStringLiteral("CLASSLEVEL"), QString::number(r.CLASSLEVEL));
    line(QStringLiteral("PROGRAM"), r.PROGRAM);
    line(QStringLiteral("MAINTTYPE"), r.MAINTTYPE);
    line(QStringLiteral("MAINTDATE"), DateText(r.MAINTDATE));
    line(QStringLiteral("MAINTCOMMENT"), r.MAINTCOMMENT);
    for (int i = 0; i < 3; ++i) // SHORTDESC, MEDDESC, VERSION
        text(i);
    for (const ProgramDateField& f : ProgramDateFields())
        line(f.name, DateText(r.*f.field));
    for (int i = 3; i < 16; ++i) // ZIP1-6, VEND1-6, SCREEN
        text(i);
    for (int i = 0; i < 7; ++i) // SIZE1-6, SSIZE
        size(i);
    text(16); // TEXTENV
    for (const ProgramFlagField& f : ProgramEnvFields())
        line(f.name, FlagText(r.*f.field));
    for (const ProgramClassField& f : ProgramClassFields())
        line(f.name, classes.CodeForPosition(r.*f.field));
    size(7); // MEMSIZE
    line(QStringLiteral("HDREQ"), FlagText(r.HDREQ));
    size(8); // HDSIZE

    for (const ProgramSectionField& f : ProgramSections()) {
        const LineSection& section = r.*f.field;
        for (int i = 0; i < section.count; ++i)
            line(f.name + QString::number(i + 1), section.lines.at(i));
    }
    return out;
}

bool SaveProgram(Session& session, Messenger& messenger)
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
        messenger.Show(kAuthorNameRefusal);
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
    if (session.ProgramState == 1) {
        // Adding a file destroys nothing; replacing one does.
        const auto defaultAnswer =
            existing.isEmpty() ? Messenger::Default::Yes : Messenger::Default::No;
        const QString question = existing.isEmpty() ? kNewProgramQuestion : ReplaceQuestion(name);
        if (!messenger.AskYesNo(question, defaultAnswer))
            return false;
    } else if (!existing.isEmpty() && !SameFile(session, existing, session.programFileRead)) {
        if (!messenger.AskYesNo(ReplaceQuestion(name), Messenger::Default::No))
            return false;
    }

    const QString fileName = existing.isEmpty() ? name + kProgramExtension : existing;
    QString error;
    if (!SaveDataFile(session.PathOf(fileName),
                      EncodeCp1252(ProgramFileText(record, session.Classes)), &error)) {
        messenger.Show(SaveFailureMessage(fileName, error));
        return false;
    }
    return true;
}

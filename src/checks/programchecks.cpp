/*
 * Applies the rules for a program description to one record and returns an issue for each breach.
 * CheckProgram builds a ProgramRules for the call, and Run goes through the groups of rules in a
 * fixed order. The groups read the record and the context and append to issues_ through Add, so
 * none depends on the result of another; their order is just the order of the issues returned.
 * DizTextIssues uses the same class to run the section rules on a File_id.Diz text that has no
 * record.
 */
#include "checks/programchecks.h"

#include "checks/checkrules.h"
#include "classes/classtable.h"
#include "model/programrecord.h"
#include "namevalue/numbers.h"
#include "namevalue/trim.h"
#include "namevalue/valueforms.h"

namespace {

using P = Problem;
using PF = ProgramField;

// Collects the issues of one record, each with the line of its field.
class ProgramRules
{
public:
    // Both arguments are held by reference and must outlive this object.
    ProgramRules(const ProgramRecord& record, const CheckContext& context) : r_(record), c_(context)
    {}

    QList<CheckIssue> Run()
    {
        Names();
        Descriptions();
        Dates();
        Files();
        Environment();
        Classes();
        HardDisk();
        Sections();
        return issues_;
    }

private:
    // field has to be the name as the file spells it, such as FIDDIZ4 for a single section line,
    // because it also serves to look up the line.
    void Add(Problem problem, const QString& field, const QStringList& arguments)
    {
        issues_.append(ReportIssue(problem, field, c_.LineOf(field), arguments));
    }

    // Works for fields listed in ProgramTextFields alone, as the entry found is dereferenced
    // directly.
    QString Trimmed(PF field) const
    {
        return TrimBlanks(r_.*EntryNamed(ProgramTextFields(), NameOf(field))->field);
    }

    void Names();
    void Descriptions();
    void Dates();
    void Files();
    void FileName(const QString& field, const QString& name);
    void Environment();
    void Classes();
    void HardDisk();
    void Sections();

public:
    void SectionText(ProgramField id, const LineSection& section);
    QList<CheckIssue> Issues() const { return issues_; }

private:
    const ProgramRecord& r_;
    const CheckContext& c_;
    QList<CheckIssue> issues_;
};

void ProgramRules::Names()
{
    const QString program = TrimBlanks(r_.PROGRAM);
    const QString& name = NameOf(PF::PROGRAM);
    // Stands before the early returns below, so a differing author number is reported even when
    // the program has no name.
    if (c_.authorLink && r_.PLINK != *c_.authorLink)
        Add(P::ProgramAuthorDiffers, NameOf(PF::PLINK),
            {NameOf(PF::PLINK), QString::number(r_.PLINK), NameOf(AuthorField::LINK),
             QString::number(*c_.authorLink)});
    if (program.isEmpty()) {
        Add(P::ProgramNameMissing, name, {name});
        return;
    }
    if (c_.fileName.isEmpty())
        return;
    // The last dot counts: "MY.PROG.qmb" is compared as "MY.PROG", and a name without a dot is
    // compared whole.
    const qsizetype dot = c_.fileName.lastIndexOf(u'.');
    const QString base = dot < 0 ? c_.fileName : c_.fileName.left(dot);
    if (program.compare(base, Qt::CaseInsensitive) != 0)
        Add(P::ProgramNameDiffers, name, {name, program, c_.fileName});
}

void ProgramRules::Descriptions()
{
    const struct
    {
        Problem problem;
        PF field;
        QString what;
    } required[] = {
        {P::ShortDescriptionMissing, PF::SHORTDESC, QStringLiteral("no short description")},
        {P::MediumDescriptionMissing, PF::MEDDESC, QStringLiteral("no medium description")},
        {P::VersionMissing, PF::VERSION, QStringLiteral("no program version")},
    };
    for (const auto& f : required)
        if (Trimmed(f.field).isEmpty())
            Add(f.problem, NameOf(f.field), {NameOf(f.field), f.what});
}

void ProgramRules::Dates()
{
    const QString type = TrimBlanks(r_.MAINTTYPE).toUpper();
    static const QHash<QString, QString> kRevisionNames = {
        {QStringLiteral("M"), QStringLiteral("Maintain")},
        {QStringLiteral("U"), QStringLiteral("Update")},
        {QStringLiteral("D"), QStringLiteral("Delete")}};
    // A date is demanded for M, U and D in either letter case; an empty or different type passes
    // without one.
    if (kRevisionNames.contains(type) && r_.MAINTDATE == NoDate())
        Add(P::RevisionDateMissing, NameOf(PF::MAINTDATE),
            {NameOf(PF::MAINTDATE), type, kRevisionNames.value(type)});

    // An unset date is no evidence of a wrong order, so both dates must be real before they are
    // compared. Equal dates pass.
    const bool hasOrig = r_.ORIGDATE.isValid() && r_.ORIGDATE != NoDate();
    const bool hasCur = r_.CURDATE.isValid() && r_.CURDATE != NoDate();
    if (hasOrig && hasCur && r_.CURDATE < r_.ORIGDATE)
        Add(P::ReleaseDatesOrder, NameOf(PF::CURDATE),
            {NameOf(PF::CURDATE), DateText(r_.CURDATE), NameOf(PF::ORIGDATE),
             DateText(r_.ORIGDATE)});
    for (const ProgramDateField& f : ProgramDateFields()) {
        const QDate date = r_.*f.field;
        // A date equal to today passes. The day comes from the context rather than the clock, so a
        // check gives the same result for the same input.
        if (date.isValid() && date != NoDate() && date > c_.today)
            Add(P::DateInFuture, f.name, {f.name, DateText(date), DateText(c_.today)});
    }
}

// The characters a DOS file name may hold besides letters and digits.
bool IsDosNameCharacter(QChar ch)
{
    static const QString kPunctuation = QStringLiteral("!#$%&'()-@^_`{}~");
    // Plain ranges instead of isLetterOrNumber, which would also accept accented letters and
    // digits of other scripts.
    const char16_t u = ch.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') ||
           kPunctuation.contains(ch);
}

void ProgramRules::FileName(const QString& field, const QString& name)
{
    // The rows hold names without an extension, so a dot gets this issue of its own and is left
    // out of the invalid characters below.
    if (name.contains(u'.'))
        Add(P::ZipNameExtension, field, {field, name});
    QString bad;
    for (const QChar ch : name) {
        // Each offending character is noted once, in order of first appearance: "A+B C+" collects
        // "+" and the blank, shown as "+, blank".
        if (ch != u'.' && !IsDosNameCharacter(ch) && !bad.contains(ch))
            bad += ch;
    }
    if (bad.isEmpty())
        return;
    QStringList shown;
    for (const QChar ch : bad)
        shown.append(ch == u' ' ? QStringLiteral("blank") : QString(ch));
    Add(P::ZipNameInvalid, field, {field, name, shown.join(QStringLiteral(", "))});
}

void ProgramRules::Files()
{
    // ZIP1 is the one file that must be named; the other rows may stay empty.
    if (Trimmed(PF::ZIP1).isEmpty())
        Add(P::ZipMissing, NameOf(PF::ZIP1), {NameOf(PF::ZIP1)});
    // Each file row pairs a name with its size: ZIP1-6 with SIZE1-6, SCREEN with SSIZE.
    const PF rows[][2] = {{PF::ZIP1, PF::SIZE1},  {PF::ZIP2, PF::SIZE2}, {PF::ZIP3, PF::SIZE3},
                          {PF::ZIP4, PF::SIZE4},  {PF::ZIP5, PF::SIZE5}, {PF::ZIP6, PF::SIZE6},
                          {PF::SCREEN, PF::SSIZE}};
    // Name and size must come together. Either half alone is reported at the size field, while
    // faults in the name itself are reported at the name field.
    for (const auto& row : rows) {
        const QString& nameField = NameOf(row[0]);
        const ProgramNumberField& size = *EntryNamed(ProgramSizeFields(), NameOf(row[1]));
        const QString name = Trimmed(row[0]);
        const float value = r_.*size.field;
        if (!name.isEmpty()) {
            FileName(nameField, name);
            if (value == 0)
                Add(P::ZipSizeMissing, size.name, {nameField, name, size.name});
        } else if (value != 0) {
            Add(P::SizeWithoutFile, size.name, {size.name, SingleText(value), nameField});
        }
    }
}

void ProgramRules::Environment()
{
    // One ticked flag is enough, and then the text is not looked at. With none ticked, a TEXTENV
    // that is more than blanks also satisfies the rule.
    for (const ProgramFlagField& f : ProgramEnvFields())
        if (r_.*f.field != kFalse)
            return;
    if (Trimmed(PF::TEXTENV).isEmpty())
        Add(P::EnvironmentMissing, NameOf(PF::TEXTENV), {NameOf(PF::TEXTENV)});
}

void ProgramRules::Classes()
{
    const QList<ProgramClassField>& classes = ProgramClassFields();
    bool any = false;
    for (qsizetype i = 0; i < classes.size(); ++i) {
        const qint16 position = r_.*classes[i].field;
        // 0 stands for no class chosen, so empty fields never count as repeats of each other.
        if (position == 0)
            continue;
        any = true;
        // Looks back at earlier fields only, and stops at the first match, so a field is reported
        // once at most. Three fields with the same position give two issues, both naming the first
        // of the three.
        for (qsizetype j = 0; j < i; ++j) {
            if (r_.*classes[j].field != position)
                continue;
            const QStringList& entries = LevelOneClasses();
            // A position outside the table can still be repeated; it is then shown as its number
            // instead of being used as an index.
            const QString entry = position > 0 && position < entries.size()
                                      ? TrimBlanks(entries[position])
                                      : QString::number(position);
            Add(P::ClassRepeated, classes[i].name, {classes[i].name, classes[j].name, entry});
            break;
        }
    }
    if (!any)
        Add(P::ClassMissing, classes[0].name, {classes.first().name, classes.last().name});
}

void ProgramRules::HardDisk()
{
    // The two branches exclude each other. The issue goes to the half that contradicts the other:
    // the size when the tick has none, the tick when a size stands without it.
    if (r_.HDREQ != kFalse && r_.HDSIZE == 0)
        Add(P::HardDiskInconsistent, NameOf(PF::HDSIZE),
            {NameOf(PF::HDREQ), QStringLiteral("ticked"), NameOf(PF::HDSIZE), QStringLiteral("0")});
    else if (r_.HDREQ == kFalse && r_.HDSIZE != 0)
        Add(P::HardDiskInconsistent, NameOf(PF::HDREQ),
            {NameOf(PF::HDSIZE), SingleText(r_.HDSIZE), NameOf(PF::HDREQ),
             QStringLiteral("not ticked")});
}

bool HasText(const LineSection& section)
{
    // Lines of nothing but blanks don't count as text, so a section can have lines and still be
    // missing.
    for (qsizetype i = 0; i < section.count; ++i)
        if (!TrimBlanks(section.lines[i]).isEmpty())
            return true;
    return false;
}

// The rules of a section's lines: that it holds text (for the File_id.Diz
// text and the keywords), the length of each line and the lines its text
// needs.
void ProgramRules::SectionText(ProgramField id, const LineSection& section)
{
    const FieldFacts& f = Facts(id);
    const bool fiddiz = id == PF::FIDDIZ;
    if (fiddiz && !HasText(section))
        Add(P::FiddizMissing, f.name, {f.name});
    if (id == PF::KEYW && !HasText(section))
        Add(P::KeywordsMissing, f.name, {f.name});
    for (qsizetype i = 0; i < section.count; ++i) {
        const qsizetype length = section.lines[i].size();
        // A line of exactly the width passes: with a width of 45, 45 characters fit and 46 are
        // reported. The size is taken untrimmed, so trailing blanks count. Each long line gets its
        // own issue, under its name counted from 1.
        if (length > f.width) {
            const QString line = FormatSectionLineName(id, int(i) + 1);
            Add(fiddiz ? P::FiddizLineTooLong : P::SectionLineTooLong, line,
                {line, QString::number(length), QString::number(f.width)});
        }
    }
    // Compares the lines the text needs, not those held in count, with what the section can take,
    // so text that didn't fit is still noticed.
    if (section.needed > section.Capacity())
        Add(fiddiz ? P::FiddizTooManyLines : P::SectionTooManyLines, f.name,
            {f.name, QString::number(section.needed), QString::number(section.Capacity())});
}

void ProgramRules::Sections()
{
    for (const ProgramSectionField& f : ProgramSections()) {
        const LineSection& section = r_.*f.field;
        const PF id = *FindProgramField(f.name);
        const bool fiddiz = id == PF::FIDDIZ;
        SectionText(id, section);
        // Without this test lines[0] could be read from an empty section, which SectionText has
        // already reported as missing.
        if (fiddiz && section.count > 0) {
            const QString program = TrimBlanks(r_.PROGRAM);
            const QString first = FormatSectionLineName(id, 1);
            // The name may stand anywhere in the first line, in any letter case. With no program
            // name there is nothing to look for, and Names reports that.
            if (!program.isEmpty() && !section.lines[0].contains(program, Qt::CaseInsensitive))
                Add(P::FiddizFirstLine, first, {first, program});
        }
    }
}

} // namespace

QList<CheckIssue> CheckProgram(const ProgramRecord& record, const CheckContext& context)
{
    return ProgramRules(record, context).Run();
}

QList<CheckIssue> DizTextIssues(const LineSection& fiddiz, const CheckContext& context)
{
    // Only fills the constructor's parameter: SectionText doesn't read the record. Being static,
    // it outlives the reference that rules holds. The first-line rule needs PROGRAM and lives in
    // Sections, so it is not applied here.
    static const ProgramRecord none;
    ProgramRules rules(none, context);
    rules.SectionText(ProgramField::FIDDIZ, fiddiz);
    return rules.Issues();
}

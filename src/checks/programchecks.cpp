#include "checks/programchecks.h"

#include "checks/checkrules.h"
#include "classes/classtable.h"
#include "model/programrecord.h"
#include "namevalue/numbers.h"
#include "namevalue/trim.h"
#include "namevalue/valueforms.h"

namespace {

QString S(const char* text)
{
    return QString::fromUtf8(text);
}

// Collects the issues of one record, each with the line of its field.
class ProgramRules
{
public:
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
    void Add(const QString& tag, const QString& field, const QString& message)
    {
        issues_.append(MakeIssue(tag, field, message, c_.LineOf(field)));
    }

    const QString* Text(const QString& name) const
    {
        for (const ProgramTextField& f : ProgramTextFields())
            if (f.name == name)
                return &(r_.*f.field);
        return nullptr;
    }

    QString Trimmed(const QString& name) const { return TrimBlanks(*Text(name)); }

    void Names();
    void Descriptions();
    void Dates();
    void Files();
    void FileName(const QString& field, const QString& name);
    void Environment();
    void Classes();
    void HardDisk();
    void Sections();

    const ProgramRecord& r_;
    const CheckContext& c_;
    QList<CheckIssue> issues_;
};

void ProgramRules::Names()
{
    const QString program = TrimBlanks(r_.PROGRAM);
    if (c_.authorLink && r_.PLINK != *c_.authorLink)
        Add(QStringLiteral("program-author-differs"), QStringLiteral("PLINK"),
            QStringLiteral("PLINK is %1, the author file's LINK is %2")
                .arg(r_.PLINK)
                .arg(*c_.authorLink));
    if (program.isEmpty()) {
        Add(QStringLiteral("program-name-missing"), QStringLiteral("PROGRAM"),
            QStringLiteral("PROGRAM is empty: no program name"));
        return;
    }
    if (c_.fileName.isEmpty())
        return;
    const qsizetype dot = c_.fileName.lastIndexOf(u'.');
    const QString base = dot < 0 ? c_.fileName : c_.fileName.left(dot);
    if (program.compare(base, Qt::CaseInsensitive) != 0)
        Add(QStringLiteral("program-name-differs"), QStringLiteral("PROGRAM"),
            QStringLiteral("PROGRAM is %1 but the file is %2").arg(program, c_.fileName));
}

void ProgramRules::Descriptions()
{
    const struct
    {
        const char* tag;
        const char* field;
        const char* what;
    } required[] = {
        {"short-description-missing", "SHORTDESC", "no short description"},
        {"medium-description-missing", "MEDDESC", "no medium description"},
        {"version-missing", "VERSION", "no program version"},
    };
    for (const auto& f : required)
        if (Trimmed(S(f.field)).isEmpty())
            Add(S(f.tag), S(f.field), QStringLiteral("%1 is empty: %2").arg(S(f.field), S(f.what)));
}

void ProgramRules::Dates()
{
    const QString type = TrimBlanks(r_.MAINTTYPE).toUpper();
    static const QHash<QString, QString> kRevisionNames = {
        {QStringLiteral("M"), QStringLiteral("Maintain")},
        {QStringLiteral("U"), QStringLiteral("Update")},
        {QStringLiteral("D"), QStringLiteral("Delete")}};
    if (kRevisionNames.contains(type) && r_.MAINTDATE == NoDate())
        Add(QStringLiteral("revision-date-missing"), QStringLiteral("MAINTDATE"),
            QStringLiteral("MAINTDATE is empty for a revision of type %1 (%2)")
                .arg(type, kRevisionNames.value(type)));

    const bool hasOrig = r_.ORIGDATE.isValid() && r_.ORIGDATE != NoDate();
    const bool hasCur = r_.CURDATE.isValid() && r_.CURDATE != NoDate();
    if (hasOrig && hasCur && r_.CURDATE < r_.ORIGDATE)
        Add(QStringLiteral("release-dates-order"), QStringLiteral("CURDATE"),
            QStringLiteral("CURDATE %1 is before ORIGDATE %2")
                .arg(DateText(r_.CURDATE), DateText(r_.ORIGDATE)));
    for (const ProgramDateField& f : ProgramDateFields()) {
        const QDate date = r_.*f.field;
        if (date.isValid() && date != NoDate() && date > c_.today)
            Add(QStringLiteral("date-in-future"), f.name,
                QStringLiteral("%1 %2 is after today, %3")
                    .arg(f.name, DateText(date), DateText(c_.today)));
    }
}

// The characters a DOS file name may hold besides letters and digits.
bool IsDosNameCharacter(QChar ch)
{
    static const QString kPunctuation = QStringLiteral("!#$%&'()-@^_`{}~");
    const char16_t u = ch.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') ||
           kPunctuation.contains(ch);
}

void ProgramRules::FileName(const QString& field, const QString& name)
{
    if (name.contains(u'.'))
        Add(QStringLiteral("zip-name-extension"), field,
            QStringLiteral("%1 is \"%2\": a name with a dot, give it without its extension")
                .arg(field, name));
    QString bad;
    for (const QChar ch : name) {
        if (ch != u'.' && !IsDosNameCharacter(ch) && !bad.contains(ch))
            bad += ch;
    }
    if (bad.isEmpty())
        return;
    QStringList shown;
    for (const QChar ch : bad)
        shown.append(ch == u' ' ? QStringLiteral("blank") : QString(ch));
    Add(QStringLiteral("zip-name-invalid"), field,
        QStringLiteral("%1 is \"%2\": a DOS file name cannot hold %3")
            .arg(field, name, shown.join(QStringLiteral(", "))));
}

void ProgramRules::Files()
{
    if (Trimmed(QStringLiteral("ZIP1")).isEmpty())
        Add(QStringLiteral("zip-missing"), QStringLiteral("ZIP1"),
            QStringLiteral("ZIP1 is empty: no distribution file named"));
    // Each file row pairs a name with its size: ZIP1-6 with SIZE1-6, SCREEN with SSIZE.
    const QList<ProgramNumberField>& sizes = ProgramSizeFields();
    for (int row = 0; row < 7; ++row) {
        const QString nameField =
            row < 6 ? QStringLiteral("ZIP%1").arg(row + 1) : QStringLiteral("SCREEN");
        const ProgramNumberField& size = sizes[row];
        const QString name = Trimmed(nameField);
        const float value = r_.*size.field;
        if (!name.isEmpty()) {
            FileName(nameField, name);
            if (value == 0)
                Add(QStringLiteral("zip-size-missing"), size.name,
                    QStringLiteral("%1 is %2 but %3 is 0").arg(nameField, name, size.name));
        } else if (value != 0) {
            Add(QStringLiteral("size-without-file"), size.name,
                QStringLiteral("%1 is %2 but %3 is empty")
                    .arg(size.name, SingleText(value), nameField));
        }
    }
}

void ProgramRules::Environment()
{
    for (const ProgramFlagField& f : ProgramEnvFields())
        if (r_.*f.field != kFalse)
            return;
    if (Trimmed(QStringLiteral("TEXTENV")).isEmpty())
        Add(QStringLiteral("environment-missing"), QStringLiteral("TEXTENV"),
            QStringLiteral("No environment: no box ticked and TEXTENV is empty"));
}

void ProgramRules::Classes()
{
    const QList<ProgramClassField>& classes = ProgramClassFields();
    bool any = false;
    for (qsizetype i = 0; i < classes.size(); ++i) {
        const qint16 position = r_.*classes[i].field;
        if (position == 0)
            continue;
        any = true;
        for (qsizetype j = 0; j < i; ++j) {
            if (r_.*classes[j].field != position)
                continue;
            const QStringList& entries = LevelOneClasses();
            const QString entry = position > 0 && position < entries.size()
                                      ? TrimBlanks(entries[position])
                                      : QString::number(position);
            Add(QStringLiteral("class-repeated"), classes[i].name,
                QStringLiteral("%1 repeats %2, \"%3\"")
                    .arg(classes[i].name, classes[j].name, entry));
            break;
        }
    }
    if (!any)
        Add(QStringLiteral("class-missing"), classes[0].name,
            QStringLiteral("No class chosen: CLASS1 to CLASS4 are all (None)"));
}

void ProgramRules::HardDisk()
{
    if (r_.HDREQ != kFalse && r_.HDSIZE == 0)
        Add(QStringLiteral("hard-disk-inconsistent"), QStringLiteral("HDSIZE"),
            QStringLiteral("HDREQ is ticked but HDSIZE is 0"));
    else if (r_.HDREQ == kFalse && r_.HDSIZE != 0)
        Add(QStringLiteral("hard-disk-inconsistent"), QStringLiteral("HDREQ"),
            QStringLiteral("HDSIZE is %1 but HDREQ is not ticked").arg(SingleText(r_.HDSIZE)));
}

bool HasText(const LineSection& section)
{
    for (qsizetype i = 0; i < section.count; ++i)
        if (!TrimBlanks(section.lines[i]).isEmpty())
            return true;
    return false;
}

void ProgramRules::Sections()
{
    for (const ProgramSectionField& f : ProgramSections()) {
        const LineSection& section = r_.*f.field;
        const bool fiddiz = f.name == QStringLiteral("FIDDIZ");
        if (fiddiz && !HasText(section))
            Add(QStringLiteral("fiddiz-missing"), f.name,
                QStringLiteral("FIDDIZ is empty: no File_id.Diz text"));
        if (f.name == QStringLiteral("KEYW") && !HasText(section))
            Add(QStringLiteral("keywords-missing"), f.name,
                QStringLiteral("KEYW is empty: no keywords"));
        for (qsizetype i = 0; i < section.count; ++i) {
            const qsizetype length = section.lines[i].size();
            if (length > f.width)
                Add(S(fiddiz ? "fiddiz-line-too-long" : "section-line-too-long"),
                    f.name + QString::number(i + 1),
                    QStringLiteral("%1%2 is %3 characters, %4 fit")
                        .arg(f.name)
                        .arg(i + 1)
                        .arg(length)
                        .arg(f.width));
        }
        if (section.needed > section.Capacity())
            Add(S(fiddiz ? "fiddiz-too-many-lines" : "section-too-many-lines"), f.name,
                QStringLiteral("%1 needs %2 lines, %3 fit")
                    .arg(f.name)
                    .arg(section.needed)
                    .arg(section.Capacity()));
        if (fiddiz && section.count > 0) {
            const QString program = TrimBlanks(r_.PROGRAM);
            if (!program.isEmpty() && !section.lines[0].contains(program, Qt::CaseInsensitive))
                Add(QStringLiteral("fiddiz-first-line"), QStringLiteral("FIDDIZ1"),
                    QStringLiteral("FIDDIZ1 does not name the program %1").arg(program));
        }
    }
}

} // namespace

QList<CheckIssue> CheckProgram(const ProgramRecord& record, const CheckContext& context)
{
    return ProgramRules(record, context).Run();
}

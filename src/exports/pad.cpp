#include "exports/pad.h"

#include "classes/classtable.h"
#include "exports/padcategories.h"
#include "exports/paddetails.h"
#include "exports/padfacts.h"
#include "exports/padtext.h"
#include "exports/padwords.h"
#include "model/authorrecord.h"
#include "model/programrecord.h"
#include "namevalue/numbers.h"
#include "namevalue/trim.h"
#include "namevalue/valueforms.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <utility>

namespace {

// A value cfm gives an element, and the box it comes from when that is not
// the element's usual one (the descriptions come from several).
using Derived = PadAuthorPart::Value;
using Finding = PadAuthorPart::Finding;

// The position of each element among PadElements(), by its name.
const QHash<QString, qsizetype>& ElementPositions()
{
    static const QHash<QString, qsizetype> positions = [] {
        QHash<QString, qsizetype> byName;
        const QList<PadElement>& elements = PadElements();
        for (qsizetype i = 0; i < elements.size(); ++i)
            byName.insert(elements.at(i).name, i);
        return byName;
    }();
    return positions;
}

// The value of every element, by its name; an element no one gives a value
// is empty.
class Values
{
public:
    Values() : byElement_(PadElements().size()) {}
    explicit Values(QList<Derived> byElement) : byElement_(std::move(byElement)) {}

    Derived& operator[](const QString& name)
    {
        const qsizetype at = ElementPositions().value(name, -1);
        if (at >= 0)
            return byElement_[at];
        // A name the tables do not have is never written.
        unwritten_ = Derived();
        return unwritten_;
    }
    const Derived& At(qsizetype element) const { return byElement_.at(element); }
    Derived& At(qsizetype element) { return byElement_[element]; }
    const QList<Derived>& All() const { return byElement_; }

private:
    QList<Derived> byElement_;
    Derived unwritten_;
};

QString Trimmed(const QString& text)
{
    return TrimBlanks(text);
}

QStringList TrimmedLines(const LineSection& section)
{
    QStringList lines;
    for (int i = 0; i < section.count; ++i)
        lines.append(TrimBlanks(section.lines.at(i)));
    return lines;
}

QString JoinNonEmpty(const QStringList& parts, const QString& separator)
{
    QStringList kept;
    for (const QString& part : parts) {
        if (!part.isEmpty())
            kept.append(part);
    }
    return kept.join(separator);
}

void Set(Values& v, const char* element, const QString& value)
{
    v[QString::fromLatin1(element)] = {value, QString()};
}

void AddCompany(const AuthorRecord& a, Values& v)
{
    const QString first = Trimmed(a.FIRSTNAME);
    const QString last = Trimmed(a.LASTNAME);
    const QString company = Trimmed(a.COMPANY);
    const QString email = Trimmed(a.EMAIL);
    const QString phone = Trimmed(a.TELEPHONE);
    Set(v, "Company_Name",
        company.isEmpty() ? JoinNonEmpty({first, last}, QStringLiteral(" ")) : company);
    Set(v, "Address_1", Trimmed(a.ADDRESS1));
    Set(v, "Address_2", Trimmed(a.ADDRESS2));
    Set(v, "City_Town", Trimmed(a.CITY));
    Set(v, "State_Province", Trimmed(a.STATE));
    Set(v, "Zip_Postal_Code", Trimmed(a.ZIP));
    Set(v, "Country", Trimmed(a.COUNTRY));
    Set(v, "Company_WebSite_URL", Trimmed(a.URL));
    for (const char* who : {"Author", "Contact"}) {
        const QString prefix = QString::fromLatin1(who);
        v[prefix + QStringLiteral("_First_Name")] = {first, QString()};
        v[prefix + QStringLiteral("_Last_Name")] = {last, QString()};
        v[prefix + QStringLiteral("_Email")] = {email, QString()};
    }
    for (const char* what : {"Sales", "Support", "General"}) {
        v[QString::fromLatin1(what) + QStringLiteral("_Email")] = {email, QString()};
        v[QString::fromLatin1(what) + QStringLiteral("_Phone")] = {phone, QString()};
    }
    Set(v, "Fax_Phone", Trimmed(a.FAX));
}

QString TwoDigits(int number)
{
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

QString ReleaseStatus(const QString& maintType)
{
    if (maintType == QStringLiteral("A"))
        return QStringLiteral("New Release");
    if (maintType == QStringLiteral("U"))
        return QStringLiteral("Major Update");
    if (maintType == QStringLiteral("M"))
        return QStringLiteral("Minor Update");
    return QString();
}

// The environments ticked, in the names PAD gives operating systems. PAD has
// no name of its own for Windows 3.x, Windows 95 or OS/2.
QString OsSupport(const ProgramRecord& p)
{
    QStringList systems;
    auto add = [&systems](qint16 flag, const char* name) {
        const QString system = QString::fromLatin1(name);
        if (flag != kFalse && !systems.contains(system))
            systems.append(system);
    };
    add(p.ENVDOS, "MS-DOS");
    add(p.ENVWIN, "WinOther");
    add(p.ENVWIN95, "WinOther");
    add(p.ENVOS2, "Other");
    add(p.ENVOTHER, "Other");
    return systems.join(u',');
}

QString SystemRequirements(const ProgramRecord& p)
{
    QStringList parts;
    if (p.MEMSIZE > 0)
        parts.append(SingleText(p.MEMSIZE) + QStringLiteral("K memory"));
    if (p.HDSIZE > 0)
        parts.append(SingleText(p.HDSIZE) + QStringLiteral("MB hard disk"));
    else if (p.HDREQ != kFalse)
        parts.append(QStringLiteral("hard disk"));
    parts.append(Trimmed(p.TEXTENV));
    return JoinNonEmpty(parts, QStringLiteral(", "));
}

// The keyword lines as one list separated by ", ", cut after the last
// keyword that fits PAD's 250 characters.
QString Keywords(const LineSection& keyw, ExportResult& result)
{
    QStringList words;
    for (QString line : TrimmedLines(keyw)) {
        while (line.endsWith(u',') || line.endsWith(u' '))
            line.chop(1);
        words.append(line);
    }
    const QString all = JoinNonEmpty(words, QStringLiteral(", "));
    constexpr int kMost = 250;
    if (XmlLength(all) <= kMost)
        return all;
    QString kept = all.left(kMost + 1);
    const qsizetype comma = kept.lastIndexOf(QStringLiteral(", "));
    kept = comma > 0 ? kept.left(comma) : FitText(all, kMost).text;
    result.Add(Problem::PadTextCut,
               QStringLiteral("Keywords cut to %1 characters at a keyword end, from %2")
                   .arg(XmlLength(kept))
                   .arg(WordsFor(QStringLiteral("Keywords")).source));
    return kept;
}

void AddFileSizes(const ProgramRecord& p, Values& v)
{
    if (!(p.SIZE1 > 0)) {
        for (const char* e : {"File_Size_Bytes", "File_Size_K", "File_Size_MB"})
            Set(v, e, QString());
        return;
    }
    const double k = p.SIZE1;
    Set(v, "File_Size_Bytes", QString::number(std::llround(k * 1024.0)));
    Set(v, "File_Size_K", SingleText(p.SIZE1));
    Set(v, "File_Size_MB", QString::number(k / 1024.0, 'f', 2));
}

// The texts a description element can be made of, each with its box.
struct Candidate
{
    QString text;
    QString source;
};

// The first of the texts that has words, in the element's order of
// preference; cut to fit, with a warning, when it is longer.
void Describe(const char* element, int most, std::initializer_list<const Candidate*> texts,
              Values& v, ExportResult& result)
{
    const QString name = QString::fromLatin1(element);
    for (const Candidate* each : texts) {
        const Candidate& c = *each;
        if (c.text.isEmpty())
            continue;
        const FittedText fitted = FitText(c.text, most);
        v[name] = {fitted.text, c.source};
        if (fitted.cut != FittedText::Cut::None)
            result.Add(Problem::PadTextCut, QStringLiteral("%1 cut to %2 characters at %3, from %4")
                                                .arg(name)
                                                .arg(XmlLength(fitted.text))
                                                .arg(CutWords(fitted.cut), c.source));
        return;
    }
    v[name] = {QString(), texts.size() == 0 ? QString() : (*texts.begin())->source};
}

// Each description element from the text written for its length: the short
// and medium descriptions for 45 and 80, File_id.Diz for 250 and 450, the
// long description (its lines kept) for 2000; the next best where that is
// empty.
void AddDescriptions(const ProgramRecord& p, Values& v, ExportResult& result)
{
    const Candidate shortText{Trimmed(p.SHORTDESC), ShortDescriptionSource()};
    const Candidate medium{Trimmed(p.MEDDESC), MediumDescriptionSource()};
    const Candidate diz{JoinNonEmpty(TrimmedLines(p.FIDDIZ), QStringLiteral(" ")),
                        FileIdDizSource()};
    const QStringList longLines = TrimmedLines(p.LONG);
    const Candidate longLine{JoinNonEmpty(longLines, QStringLiteral(" ")), LongDescriptionSource()};
    const Candidate longText{longLines.join(u'\n'), LongDescriptionSource()};
    Describe("Char_Desc_45", 45, {&shortText, &medium}, v, result);
    Describe("Char_Desc_80", 80, {&medium, &shortText}, v, result);
    Describe("Char_Desc_250", 250, {&diz, &longLine, &medium, &shortText}, v, result);
    Describe("Char_Desc_450", 450, {&diz, &longLine, &medium, &shortText}, v, result);
    Describe("Char_Desc_2000", 2000, {&longText, &diz, &medium, &shortText}, v, result);
}

void AddPermissions(const ProgramRecord& p, Values& v, ExportResult& result)
{
    const Candidate all{TrimmedLines(p.PERM).join(u'\n'),
                        WordsFor(QStringLiteral("Distribution_Permissions")).source};
    Describe("Distribution_Permissions", 2000, {&all}, v, result);
    v[QStringLiteral("Distribution_Permissions")].source.clear();
}

// The PAD Details value where there is one, else cfm's own from its box;
// a chosen value that differs from cfm's own is said, since the box on the
// screen then no longer decides.
void FromDetailsOrDerived(Values& v, const char* element, const QString& derived,
                          const QString& source, ExportResult& result)
{
    Derived& held = v[QString::fromLatin1(element)];
    if (TrimBlanks(held.value).isEmpty()) {
        held = {derived, source};
        return;
    }
    const PadElement* e = FindPadElement(QString::fromLatin1(element));
    if (!derived.isEmpty() && held.value != derived && e && e->Accepts(held.value))
        result.Report(
            Problem::PadDetailsChosen,
            {QStringLiteral("%1 \"%2\" is written; %3 gives \"%4\"")
                 .arg(WordsFor(QString::fromLatin1(element)).source, held.value, source, derived)});
}

void AddProgram(const ProgramRecord& p, const ClassTable& classes, Values& v, ExportResult& result)
{
    Set(v, "Program_Version", Trimmed(p.VERSION));
    const bool dated = p.CURDATE.isValid() && p.CURDATE != NoDate();
    Set(v, "Program_Release_Month", dated ? TwoDigits(p.CURDATE.month()) : QString());
    Set(v, "Program_Release_Day", dated ? TwoDigits(p.CURDATE.day()) : QString());
    Set(v, "Program_Release_Year", dated ? QString::number(p.CURDATE.year()) : QString());
    Set(v, "Program_Release_Status", ReleaseStatus(p.MAINTTYPE));
    FromDetailsOrDerived(v, "Program_OS_Support", OsSupport(p), EnvironmentSource(), result);
    AddFileSizes(p, v);
    Set(v, "Program_Change_Info", Trimmed(p.MAINTCOMMENT));
    FromDetailsOrDerived(v, "Program_Category_Class",
                         PadCategoryForClass(TrimBlanks(classes.CodeForPosition(p.CLASS1))),
                         ClassSource(), result);
    Set(v, "Program_System_Requirements", SystemRequirements(p));
    Set(v, "Keywords", Keywords(p.KEYW, result));
    AddDescriptions(p, v, result);
    AddPermissions(p, v, result);
}

// Elements whose value is the same in every file cfm writes.
void AddFixed(Values& v)
{
    Set(v, "MASTER_PAD_VERSION", QStringLiteral("3.11"));
    Set(v, "MASTER_PAD_EDITOR", QStringLiteral("cfm"));
    Set(v, "MASTER_PAD_INFO",
        QStringLiteral("Portable Application Description (PAD) 3.11, written by cfm"));
}

// The facts of PAD Details, as the program's PAD file holds them; the
// program's full name falls back on its file name.
void AddDetails(const PadDocument& details, const ProgramRecord& p, Values& v, ExportResult& result)
{
    // The elements of PAD Details, by their positions among PadElements();
    // a field the tables have no element for is never written.
    static const QList<qsizetype> positions = [] {
        QList<qsizetype> at;
        for (const PadDetailField& f : PadDetailFields()) {
            if (const qsizetype i = ElementPositions().value(f.element, -1); i >= 0)
                at.append(i);
        }
        return at;
    }();
    const QList<PadElement>& elements = PadElements();
    for (const qsizetype i : positions)
        v.At(i) = {details.ValueOr(elements.at(i).path), QString()};
    Derived& name = v[QStringLiteral("Program_Name")];
    if (TrimBlanks(name.value).isEmpty()) {
        name.value = Trimmed(p.PROGRAM);
        result.Add(Problem::PadNameFromFile,
                   QStringLiteral("%1 is empty; the file name %2 is written as the program's "
                                  "name")
                       .arg(WordsFor(QStringLiteral("Program_Name")).source, name.value));
    }
}

// The first character XML 1.0 cannot hold; 0 when there is none.
char32_t CharacterXmlCannotHold(const QString& value)
{
    // Most values hold only characters of the first plane that XML takes;
    // they are passed without being turned into code points.
    const bool plain = std::all_of(value.cbegin(), value.cend(), [](QChar q) {
        const char16_t c = q.unicode();
        return (c >= 0x20 && c < 0xD800) || c == 0x9 || c == 0xA || c == 0xD ||
               (c >= 0xE000 && c <= 0xFFFD);
    });
    if (plain)
        return 0;
    for (char32_t c : value.toUcs4()) {
        const bool allowed = c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
                             (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
        if (!allowed)
            return c;
    }
    return 0;
}

// An expression that is one character class (or any character) with a
// length, such as ^[^<\x09]{2,40}\Z: its class and its limits.
struct ClassWithLength
{
    QString characterClass;
    int least = 0;
    int most = 0;
};

std::optional<ClassWithLength> SimpleShape(const QString& expression)
{
    static const QRegularExpression shape(
        QStringLiteral("^\\^(\\[[^\\]]*\\]|\\.)\\{(\\d+),(\\d+)\\}\\\\Z$"));
    const QRegularExpressionMatch m = shape.match(expression);
    if (!m.hasMatch())
        return std::nullopt;
    return ClassWithLength{m.captured(1), m.captured(2).toInt(), m.captured(3).toInt()};
}

// A value as a message quotes it: on one line, and cut when it is long.
QString Quoted(const QString& value)
{
    QString shown = value;
    shown.replace(u'\n', u' ');
    if (shown.size() > 60)
        shown = shown.left(57) + QStringLiteral("...");
    return u'"' + shown + u'"';
}

// The first character of value that the class refuses.
std::optional<char32_t> RefusedCharacter(const ClassWithLength& shape, const QString& value)
{
    const QRegularExpression one(QStringLiteral("^") + shape.characterClass +
                                 QStringLiteral("\\z"));
    for (char32_t c : value.toUcs4()) {
        if (!one.match(QString::fromUcs4(&c, 1)).hasMatch())
            return c;
    }
    return std::nullopt;
}

QString ViolationMessage(const PadElement& e, const QString& source, const QString& value)
{
    const QString need = WordsFor(e.name).need;
    const std::optional<ClassWithLength> shape = SimpleShape(e.expression);
    const qsizetype length = XmlLength(value);
    if (shape && (length > shape->most || length < shape->least))
        return QStringLiteral("%1 is %2 %3; PAD needs %4")
            .arg(source)
            .arg(length)
            .arg(length == 1 ? QStringLiteral("character") : QStringLiteral("characters"), need);
    if (shape) {
        if (const std::optional<char32_t> c = RefusedCharacter(*shape, value))
            return QStringLiteral("%1 holds %2; PAD needs %3").arg(source, CharacterName(*c), need);
    }
    return QStringLiteral("%1 is %2; PAD needs %3").arg(source, Quoted(value), need);
}

// An https:// URL where the element asks for http://, that would be taken
// with http:// in its place.
bool HttpsWhereHttpIsAsked(const PadElement& e, const QString& value)
{
    const QString https = QStringLiteral("https://");
    if (!e.expression.startsWith(QStringLiteral("^http:")) || !value.startsWith(https))
        return false;
    return e.Accepts(QStringLiteral("http://") + value.mid(https.size()));
}

// Adds a problem unless the same words were said already: several elements
// come from one box (the e-mail address gives five).
void Say(ExportResult& result, Problem problem, const QString& message)
{
    for (const ExportProblem& p : result.problems) {
        if (p.problem == problem && p.message == message)
            return;
    }
    result.Add(problem, message);
}

// What is wrong with the element's value; nothing when PAD takes it.
std::optional<Finding> CheckValue(const PadElement& e, const Derived& held)
{
    const QString& value = held.value;
    const char32_t c = CharacterXmlCannotHold(value);
    if (!c && e.Accepts(value))
        return std::nullopt;
    const QString source = held.source.isEmpty() ? WordsFor(e.name).source : held.source;
    if (c)
        return Finding{Problem::PadCharacter,
                       QStringLiteral("%1 holds %2, which a PAD file cannot hold")
                           .arg(source, CharacterName(c))};
    if (HttpsWhereHttpIsAsked(e, value))
        return Finding{Problem::PadHttpsUrl,
                       QStringLiteral("%1 %2 is https; PAD 3.11 takes http:// only")
                           .arg(source, Quoted(value))};
    if (value.isEmpty())
        return Finding{
            Problem::PadElementEmpty,
            QStringLiteral("%1 is empty; PAD needs %2").arg(source, WordsFor(e.name).need)};
    return Finding{Problem::PadValueInvalid, ViolationMessage(e, source, value)};
}

} // namespace

PadAuthorPart::PadAuthorPart(const AuthorRecord& author)
{
    Values values;
    AddFixed(values);
    AddCompany(author, values);
    values_ = values.All();
    const QList<PadElement>& elements = PadElements();
    findings_.reserve(elements.size());
    for (qsizetype i = 0; i < elements.size(); ++i)
        findings_.append(CheckValue(elements.at(i), values.At(i)));
}

ExportResult ExportPad(const AuthorRecord& author, const ProgramRecord& program,
                       const ClassTable& classes, const PadDocument& details, PadOutput output)
{
    return ExportPad(PadAuthorPart(author), program, classes, details, output);
}

ExportResult ExportPad(const PadAuthorPart& author, const ProgramRecord& program,
                       const ClassTable& classes, const PadDocument& details, PadOutput output)
{
    ExportResult result;
    result.target = Target::Pad;
    if (program.MAINTTYPE == QStringLiteral("D")) {
        result.Add(Problem::PadDeleted,
                   QStringLiteral("the Type of Revision is Delete; PAD describes programs on "
                                  "offer only"));
        return result;
    }
    Values values(author.values_);
    AddDetails(details, program, values, result);
    AddProgram(program, classes, values, result);
    // The problems come from the values alone; the file is built only when
    // it is wanted.
    const bool writeFile = output == PadOutput::File;
    PadDocument file = writeFile ? details : PadDocument();
    const QList<PadElement>& elements = PadElements();
    for (qsizetype i = 0; i < elements.size(); ++i) {
        const PadElement& e = elements.at(i);
        if (e.rule == PadElement::Rule::NotWritten)
            continue;
        const Derived& held = std::as_const(values).At(i);
        // A value as the author's part left it was checked there.
        const Derived& before = author.values_.at(i);
        const std::optional<Finding> finding =
            held.value == before.value && held.source == before.source ? author.findings_.at(i)
                                                                       : CheckValue(e, held);
        if (finding)
            Say(result, finding->problem, finding->message);
        if (writeFile)
            file.SetValue(e.path, held.value);
    }
    if (writeFile && !result.Has(ExportProblem::Severity::Refusal))
        result.bytes = file.ToXml();
    return result;
}

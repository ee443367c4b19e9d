/*
 * Holds the fact tables of the author file and the program file and answers look-ups in them. Each
 * table is built once, on first use, in the order of its enum, so a field's enum value is also its
 * index; Facts and the Find functions both depend on that. Section lines such as FIDDIZ6 have no
 * facts of their own: ParseSectionLineName splits them into section and line number. The functions
 * that word a name for the user try that split first and then look for a whole field.
 */
#include "model/fields.h"

#include "namevalue/numbers.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace {

using K = FieldKind;

// The author screen's boxes take a field's width, but the country box takes
// fewer characters than the field holds.
constexpr int kCountryTyped = 15;

// This and the helpers below fill FieldFacts by position: name, kind, width, capacity, maxTyped,
// control, label, tab, spellChecked, description. Several neighbours share a type, so a changed
// order in the struct could still compile and put values in the wrong members. Zero stands where a
// number has no meaning for the kind.
FieldFacts Whole(QString name, QString control, QString label, QString description)
{
    return {std::move(name),    K::WholeNumber,   0,  0,     0,
            std::move(control), std::move(label), {}, false, std::move(description)};
}

FieldFacts Date(QString name, QString control, QString label, QString tab, QString description)
{
    return {std::move(name),
            K::Date,
            0,
            0,
            0,
            std::move(control),
            std::move(label),
            std::move(tab),
            false,
            std::move(description)};
}

// The box takes as many characters as the field holds; a box that takes fewer has its maxTyped
// lowered after the list is built, as for COUNTRY.
FieldFacts Text(QString name, int width, QString control, QString label, QString tab,
                QString description, bool spellChecked = false)
{
    return {std::move(name),
            K::Text,
            width,
            0,
            width,
            std::move(control),
            std::move(label),
            std::move(tab),
            spellChecked,
            std::move(description)};
}

FieldFacts Flag(QString name, QString control, QString label, QString tab, QString description)
{
    return {std::move(name),
            K::Flag,
            0,
            0,
            0,
            std::move(control),
            std::move(label),
            std::move(tab),
            false,
            std::move(description)};
}

FieldFacts Size(QString name, QString control, QString label, QString tab, QString description)
{
    return {std::move(name),
            K::Size,
            0,
            0,
            0,
            std::move(control),
            std::move(label),
            std::move(tab),
            false,
            std::move(description)};
}

// maxTyped limits the whole box, not one line, and is independent of width times capacity: FIDDIZ
// takes 500 characters although 10 lines of 45 hold 450, and LONG takes 5000 although 150 lines of
// 70 hold 10500.
FieldFacts Section(QString name, int width, int capacity, int maxTyped, QString control,
                   QString tab, QString description)
{
    // The label is copied before tab is moved from below. Label and tab being equal is what lets
    // the help title show the words once.
    QString label = tab;
    return {std::move(name),    K::Section,       width,          capacity, maxTyped,
            std::move(control), std::move(label), std::move(tab), true,     std::move(description)};
}

// The entries must stand in the order of AuthorField, because the index of an entry is taken as
// its enum value. A new field goes at the same place in both.
QList<FieldFacts> BuildAuthorFacts()
{
    QList<FieldFacts> f = {
        Whole(u"LINK"_s, u"cfm2ANumber"_s, u"Author Number"_s,
              u"The number the publisher gave you as an author; 0 until you have one."_s),
        Date(u"UPDATEDATE"_s, u"cfm2AIDate"_s, u"Information Date"_s, {},
             u"The day these details were last brought up to date, as m/d/yyyy."_s),
        Text(u"UPDATEREASON"_s, 20, u"cfm2AUReason"_s, u"Update Reason"_s, {},
             u"Why the details changed, in a few words."_s),
        Text(u"FIRSTNAME"_s, 20, u"cfm2AFirstName"_s, u"First Name"_s, {},
             u"Your first name, as the catalogue prints it."_s),
        Text(u"LASTNAME"_s, 20, u"cfm2ALastName"_s, u"Last Name"_s, {},
             u"Your last name, as the catalogue prints it."_s),
        Text(u"COMPANY"_s, 30, u"cfm2ACompany"_s, u"Company"_s, {},
             u"The company that publishes your programs, if any."_s),
        Text(u"ADDRESS1"_s, 30, u"cfm2AAddr1"_s, u"Address 1"_s, {},
             u"The first line of the postal address."_s),
        Text(u"ADDRESS2"_s, 30, u"cfm2AAddr2"_s, u"Address 2"_s, {},
             u"The second line of the postal address, if any."_s),
        Text(u"CITY"_s, 20, u"cfm2ACity"_s, u"City"_s, {}, u"The city of the postal address."_s),
        Text(u"STATE"_s, 2, u"cfm2AState"_s, u"State"_s, {},
             u"The two-letter state or province code, for the US and Canada."_s),
        Text(u"ZIP"_s, 15, u"cfm2AZip"_s, u"Zip"_s, {}, u"The postal code."_s),
        Text(u"COUNTRY"_s, 20, u"cfm2ACountry"_s, u"Country"_s, {},
             u"The country of the postal address."_s),
        Text(u"COUNTRYCODE"_s, 1, u"cfm2ACountryCode"_s, u"Country Type"_s, {},
             u"U for the US, C for Canada, O for any other country."_s),
        Text(u"TELEPHONE"_s, 20, u"cfm2ATelephone"_s, u"Telephone"_s, {},
             u"The telephone number the publisher may call."_s),
        Text(u"FAX"_s, 20, u"cfm2AFax"_s, u"Fax"_s, {}, u"The fax number, if any."_s),
        Text(u"BBS"_s, 20, u"cfm2ABBS"_s, u"BBS"_s, {},
             u"The telephone number of your bulletin board, if any."_s),
        Text(u"CIS"_s, 20, u"cfm2ACIS"_s, u"CIS"_s, {}, u"Your CompuServe number, if any."_s),
        Text(u"EMAIL"_s, 50, u"cfm2AIEMail"_s, u"Internet EMail"_s, {},
             u"The e-mail address the publisher writes to, such as ann@example.com."_s),
        Text(u"URL"_s, 80, u"cfm2AURL"_s, u"Web Page URL"_s, {},
             u"Your web page, an http:// or https:// address."_s),
        Flag(u"ASP"_s, u"cfm2AASP"_s, u"ASP"_s, {}, u"Checked when you are a member of the ASP."_s),
        Flag(u"STAR"_s, u"cfm2ASTAR"_s, u"STAR"_s, {}, u"Checked when you are a member of STAR."_s),
        Flag(u"ESC"_s, u"cfm2AESC"_s, u"ESC"_s, {}, u"Checked when you are a member of ESC."_s),
        Flag(u"ORG4"_s, u"cfm2AORG4"_s, u"Not Used"_s, {},
             u"Not used by the publisher; leave it clear."_s),
        Flag(u"ORG5"_s, u"cfm2AORG5"_s, u"Not Used"_s, {},
             u"Not used by the publisher; leave it clear."_s),
        Flag(u"BESTAPPROVE"_s, u"Cfm2ABestApp"_s, u"Approval"_s, {},
             u"Checked when the publisher approved you for its Best of the Author list."_s),
        Date(u"APROVDATE"_s, u"cfm2ABestAppDate"_s, u"Approval Date"_s, {},
             u"The day of that approval, as m/d/yyyy."_s),
        Text(u"APROVCOMT"_s, 20, u"cfm2ABestAppCmt"_s, u"Approval Comment"_s, {},
             u"A word on the approval, if any."_s),
    };
    // Changes only what the box takes; the width stays 20, so the field in the record keeps its
    // full length.
    f[int(AuthorField::COUNTRY)].maxTyped = kCountryTyped;
    return f;
}

// The appends below must follow the order of ProgramField without a gap, since each one's position
// becomes its enum value. The first eleven entries take 0 to 10, so ZIP1 lands on 11, and the last
// single line, HDSIZE, on 43, just before FIDDIZ.
QList<FieldFacts> BuildProgramFacts()
{
    const QString general = u"General"_s;
    const QString zips = u"Zips/Screen"_s;
    QList<FieldFacts> f = {
        Whole(u"PLINK"_s, u"cfm3AuthNumber"_s, u"Author Number"_s,
              u"Your author number; the program takes it from the author file."_s),
        Whole(u"CLASSLEVEL"_s, {}, u"Class Level"_s,
              u"The level of the class table the classes come from; always 1."_s),
        Text(u"PROGRAM"_s, 8, u"cfm3Prog"_s, u"Program"_s, {},
             u"The program's name, up to 8 letters and digits; also its file's name."_s),
        {u"MAINTTYPE"_s,
         K::RevisionType,
         1,
         0,
         1,
         u"cfm3RevAdd"_s,
         u"Type of Revision"_s,
         {},
         false,
         u"A for a new program, M maintained, U updated, D to be deleted."_s},
        Date(u"MAINTDATE"_s, u"cfm3PRevDate"_s, u"Revision Date"_s, {},
             u"The day of this revision, as m/d/yyyy."_s),
        Text(u"MAINTCOMMENT"_s, 20, u"cfm3PRevReason"_s, u"Revision Reason"_s, {},
             u"Why the program changed, in a few words."_s, true),
        Text(u"SHORTDESC"_s, 20, u"cfm3PShtDesc"_s, u"Short Description"_s, general,
             u"What the program is, in a few words for the catalogue's lists."_s, true),
        Text(u"MEDDESC"_s, 40, u"cfm3PMedDesc"_s, u"Medium Description"_s, general,
             u"What the program does, in one line of the catalogue."_s, true),
        Text(u"VERSION"_s, 10, u"cfm3PVer"_s, u"Program Version"_s, general,
             u"The version of this release, such as 2.1."_s),
        Date(u"ORIGDATE"_s, u"cfm3PODate"_s, u"Orig. Release Date"_s, general,
             u"The day the program was first released, as m/d/yyyy."_s),
        Date(u"CURDATE"_s, u"cfm3PCDate"_s, u"Cur. Release Date"_s, general,
             u"The day of this release, as m/d/yyyy; not before the first release."_s),
    };
    // All six ZIP names come before the first VEND name, as in the enum; joining the two loops
    // would give ZIP1, VEND1, ZIP2 and shift the indexes.
    for (int n = 1; n <= 6; ++n)
        f.append(Text(u"ZIP%1"_s.arg(n), 8, u"cfm3PZip%1"_s.arg(n), u"Zips, File %1"_s.arg(n), zips,
                      n == 1 ? u"The name of the program's distribution file, without .zip."_s
                             : u"The name of a further distribution file, without .zip."_s));
    for (int n = 1; n <= 6; ++n)
        f.append(Text(u"VEND%1"_s.arg(n), 8, u"cfm3PVend%1"_s.arg(n), u"Vendor, File %1"_s.arg(n),
                      zips, u"The vendor entry of distribution file %1, if any."_s.arg(n)));
    f.append(Text(u"SCREEN"_s, 8, u"cfm3PScreen"_s, u"Screens"_s, zips,
                  u"The name of the file of screen shots, without its extension."_s));
    // The sizes follow SCREEN, which sits between the VEND and SIZE runs, and SSIZE closes them.
    for (int n = 1; n <= 6; ++n)
        f.append(Size(u"SIZE%1"_s.arg(n), u"cfm3PSize%1"_s.arg(n), u"Size(k), File %1"_s.arg(n),
                      zips, u"The size of distribution file %1 in K."_s.arg(n)));
    f.append(Size(u"SSIZE"_s, u"cfm3PScreenSize"_s, u"Size(k), Screens"_s, zips,
                  u"The size of the screen shots file in K."_s));
    f.append(Text(u"TEXTENV"_s, 15, u"cfm3PEnvText"_s, u"Environment (Text)"_s, general,
                  u"The systems the program runs on, in words, such as Windows 95."_s));
    // The rows are in enum order, ENVDOS to ENVOTHER; the label serves both as the words beside
    // the box and inside the description.
    const struct
    {
        QString name, control, label;
    } environments[] = {{u"ENVDOS"_s, u"cfm3PEDOS"_s, u"DOS"_s},
                        {u"ENVWIN"_s, u"cfm3PEWin"_s, u"Win"_s},
                        {u"ENVWIN95"_s, u"cfm3PEWin95"_s, u"Win95"_s},
                        {u"ENVOS2"_s, u"cfm3PEOS2"_s, u"OS2"_s},
                        {u"ENVOTHER"_s, u"cfm3PEOther"_s, u"Other"_s}};
    for (const auto& e : environments)
        f.append(Flag(e.name, e.control, e.label, general,
                      u"Checked when the program runs under %1."_s.arg(e.label)));
    // A class field has no width of its own here: its kind tells readers of the facts that it
    // holds a code of the class table.
    for (int n = 1; n <= 4; ++n)
        f.append({u"CLASS%1"_s.arg(n), K::Class, 0, 0, 0, u"cfm3Class%1"_s.arg(n),
                  u"Class %1"_s.arg(n), general, false,
                  n == 1 ? u"The catalogue class the program belongs in."_s
                         : u"A further catalogue class, or (None)."_s});
    f.append(Size(u"MEMSIZE"_s, u"cfm3PMem"_s, u"Memory Req. (K)"_s, general,
                  u"The memory the program needs, in K."_s));
    f.append(Flag(u"HDREQ"_s, u"cfm3PHDReq"_s, u"Hard Disk Req."_s, general,
                  u"Checked when the program needs a hard disk."_s));
    f.append(Size(u"HDSIZE"_s, u"cfm3PHDSize"_s, u"Size (Mb)"_s, general,
                  u"The hard disk space the program needs, in Mb."_s));
    // The capacity comes from SectionCapacity and not from Facts(...).capacity. Facts would call
    // ProgramFieldFacts while its static list is still being built by this function, and entering
    // that initialisation again is undefined behaviour.
    f.append(Section(u"FIDDIZ"_s, 45, SectionCapacity(ProgramField::FIDDIZ), 500,
                     u"cfm3PFileidDiz"_s, u"File_id.Diz"_s,
                     u"The FILE_ID.DIZ description; its first line stands alone."_s));
    f.append(Section(u"LONG"_s, 70, SectionCapacity(ProgramField::LONG), 5000, u"cfm3PLongDesc"_s,
                     u"Long Desc."_s, u"The catalogue's full description of the program."_s));
    f.append(Section(u"KEYW"_s, 70, SectionCapacity(ProgramField::KEYW), 5000, u"cfm3PKeywords"_s,
                     u"Keywords"_s, u"Words a reader would search for to find the program."_s));
    f.append(Section(u"REG"_s, 70, SectionCapacity(ProgramField::REG), 5000, u"cfm3PRegistration"_s,
                     u"Registration"_s,
                     u"What registering costs and what the user gets for it."_s));
    f.append(Section(u"INST"_s, 70, SectionCapacity(ProgramField::INST), 5000, u"cfm3PInstall"_s,
                     u"Installation"_s, u"How to install the program."_s));
    f.append(Section(u"VINST"_s, 70, SectionCapacity(ProgramField::VINST), 5000, u"cfm3PVInst"_s,
                     u"Vendor Insts"_s, u"What vendors who pass the program on must do."_s));
    f.append(Section(u"PERM"_s, 70, SectionCapacity(ProgramField::PERM), 5000, u"cfm3PPermiss"_s,
                     u"Permissions"_s, u"Who may copy and distribute the program, and how."_s));
    return f;
}

// The hash is a static of each instantiation, so AuthorField and ProgramField each have their own.
// It is filled from the list given in the first call and ignores the argument afterwards, so a
// given Field must always come with the same list.
template <typename Field>
std::optional<Field> Find(const QList<FieldFacts>& facts, QStringView name)
{
    // A file holds a few dozen names: a hash of their upper-case forms.
    static const QHash<QString, int> byName = [&facts] {
        QHash<QString, int> h;
        // The stored value is the position in the list, which the cast at the end turns into the
        // enum value.
        for (int i = 0; i < facts.size(); ++i)
            h.insert(facts[i].name, i);
        return h;
    }();
    // The names come in capitals nearly always; only another case is raised.
    QString key = name.toString();
    // "SHORTDESC" is found at once; "ShortDesc" misses, is raised and then found at index 6. This
    // works because the names in the facts are all in capitals.
    auto it = byName.constFind(key);
    if (it == byName.cend())
        it = byName.constFind(key.toUpper());
    if (it == byName.cend())
        return std::nullopt;
    return static_cast<Field>(*it);
}

} // namespace

// A static inside the function is built at the first call, whenever that comes. Constants in
// headers, such as AuthorControls::Number, bind to these facts before main starts, so a plain
// global list here could still be empty when they ask for it. The list is const, so references
// into it stay valid while the program runs.
const QList<FieldFacts>& AuthorFieldFacts()
{
    static const QList<FieldFacts> facts = BuildAuthorFacts();
    // Catches an entry missing from the list or the enum in debug builds. It compares counts only,
    // so two entries in swapped places pass unnoticed.
    Q_ASSERT(facts.size() == kAuthorFieldCount);
    return facts;
}

const QList<FieldFacts>& ProgramFieldFacts()
{
    static const QList<FieldFacts> facts = BuildProgramFacts();
    Q_ASSERT(facts.size() == kProgramFieldCount);
    return facts;
}

// The reference points into the static list, so callers may keep it. The index is not
// range-checked beyond what QList asserts.
const FieldFacts& Facts(AuthorField field)
{
    return AuthorFieldFacts()[static_cast<int>(field)];
}

const FieldFacts& Facts(ProgramField field)
{
    return ProgramFieldFacts()[static_cast<int>(field)];
}

std::optional<AuthorField> FindAuthorField(QStringView name)
{
    return Find<AuthorField>(AuthorFieldFacts(), name);
}

std::optional<ProgramField> FindProgramField(QStringView name)
{
    return Find<ProgramField>(ProgramFieldFacts(), name);
}

std::optional<SectionLineName> ParseSectionLineName(QStringView name)
{
    // Most of a program file is section lines, read with their names in
    // capitals: the names are kept apart so that a line is matched without
    // looking the facts up.
    struct Section
    {
        QString name;
        ProgramField field;
        int capacity;
    };
    static const QList<Section> sections = [] {
        QList<Section> list;
        // The sections are the end of the enum, from kProgramSingleCount on, so a section added
        // after PERM would need kProgramFieldCount moved along with it.
        for (int i = kProgramSingleCount; i < kProgramFieldCount; ++i) {
            const auto field = static_cast<ProgramField>(i);
            list.append({Facts(field).name, field, Facts(field).capacity});
        }
        return list;
    }();
    if (name.isEmpty())
        return std::nullopt;
    // front needs at least one character, which the test above ensures.
    const char16_t c = name.front().unicode();
    // Only a to z are raised, by the fixed distance between the cases: l becomes L. Section names
    // begin with plain capitals, so other characters can stay as they are.
    const QChar first = c >= u'a' && c <= u'z' ? QChar(c - (u'a' - u'A')) : name.front();
    // No single field's name begins with a section's name, so whatever does
    // is a line of that section, good or bad.
    for (const Section& s : sections) {
        // The first letter alone rules out most sections without a call.
        if (first != s.name.front() ||
            (!name.startsWith(s.name) && !name.startsWith(s.name, Qt::CaseInsensitive)))
            continue;
        // What follows the section's name is the number: "LONG12" leaves "12". The bare name
        // leaves nothing to read.
        const std::optional<qint32> line = ParseWhole(name.sliced(s.name.size()));
        const bool inRange = line && *line >= 1 && *line <= s.capacity;
        // No section's name begins another's, so the first match is the only one and the search
        // can end here, even with a bad number.
        return SectionLineName{s.field, inRange ? int(*line) : 0};
    }
    return std::nullopt;
}

QString FormatSectionLineName(ProgramField section, int line)
{
    return Facts(section).name + QString::number(line);
}

QString UserLabel(AuthorField field)
{
    return Facts(field).label;
}

QString UserLabel(ProgramField field)
{
    return Facts(field).label;
}

// The number is printed as it stands, so a line of 0 must be sorted out before, as the functions
// below do.
QString UserLabel(const SectionLineName& line)
{
    return u"%1, line %2"_s.arg(Facts(line.section).tab).arg(line.line);
}

namespace {

// The program file is tried first; as no name is in both files, the order does not change the
// answer. The pointer leads into the static facts and is null for an unknown name.
const FieldFacts* FactsNamed(const QString& name)
{
    if (const std::optional<ProgramField> p = FindProgramField(name))
        return &Facts(*p);
    if (const std::optional<AuthorField> a = FindAuthorField(name))
        return &Facts(*a);
    return nullptr;
}

} // namespace

QString ScreenWordsFor(const QString& fieldName)
{
    if (const std::optional<SectionLineName> line = ParseSectionLineName(fieldName)) {
        // Both tests send a name on to the whole-field look-up: a bad line, and a section's bare
        // name, which has no number. "LONG" is found there as the section, while "FIDDIZ11"
        // matches no field and ends as an empty text.
        if (line->line > 0 && fieldName.size() > NameOf(line->section).size())
            return UserLabel(*line);
    }
    const FieldFacts* f = FactsNamed(fieldName);
    if (!f)
        return QString();
    // A section's label and tab are the same words, so the tab alone is given: "Long Desc. tab"
    // rather than the words twice.
    if (f->kind == FieldKind::Section)
        return u"%1 tab"_s.arg(f->tab);
    // Author fields have no tab, and neither have the program fields above the tabs, such as
    // PROGRAM and MAINTDATE, so they give the label alone.
    return f->tab.isEmpty() ? f->label : u"%1, %2 tab"_s.arg(f->label, f->tab);
}

QString ScreenLabelFor(const QString& fieldName)
{
    if (const std::optional<SectionLineName> line = ParseSectionLineName(fieldName)) {
        if (line->line > 0 && fieldName.size() > NameOf(line->section).size())
            return UserLabel(*line);
    }
    const FieldFacts* f = FactsNamed(fieldName);
    // A section's bare name gives its label here, without the word "tab" that ScreenWordsFor adds.
    return f ? f->label : QString();
}

QString NameWithScreenWords(const QString& fieldName)
{
    if (const std::optional<SectionLineName> line = ParseSectionLineName(fieldName)) {
        if (line->line > 0 && fieldName.size() > NameOf(line->section).size())
            return u"%1 (%2 tab, line %3)"_s.arg(fieldName, Facts(line->section).tab)
                .arg(line->line);
    }
    // Other names take their words in brackets, as in "SHORTDESC (Short Description, General
    // tab)"; empty words mean an unknown field, and then no empty brackets are added.
    const QString words = ScreenWordsFor(fieldName);
    return words.isEmpty() ? fieldName : u"%1 (%2)"_s.arg(fieldName, words);
}

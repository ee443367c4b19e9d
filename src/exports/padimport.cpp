/*
 * Turns the XML of a PAD file into a program record and an author record. The text is parsed
 * first, then a program name is settled, and only then are the two records filled, element by
 * element, through one Reader that looks values up and collects notes. Whatever does not fit a
 * field or has no counterpart is cut, replaced or left out with a note, and the import goes on.
 * Just two things stop it with an error: XML that does not parse, and a file that yields no
 * program name.
 */
#include "exports/padimport.h"

#include "classes/classtable.h"
#include "exports/padcategories.h"
#include "exports/padtext.h"
#include "exports/padxml.h"
#include "model/programrecord.h"
#include "namevalue/numbers.h"
#include "namevalue/trim.h"
#include "namevalue/valueforms.h"
#include "programfile/programname.h"
#include "textfmt/paragraphs.h"

#include <QFileInfo>

namespace {

const QString kBase = QStringLiteral("XML_DIZ_INFO/");

// Looks up values by their path below XML_DIZ_INFO and gathers the notes. It keeps references to
// the document and the import, so both must outlive it.
class Reader
{
public:
    Reader(const PadDocument& document, PadImport& import) : document_(document), import_(import) {}

    QString Value(const char* path) const
    {
        return document_.ValueOr(kBase + QString::fromLatin1(path)).trimmed();
    }

    // The value brought to a field's width: cut at a word end, with a note.
    QString Fitted(const char* path, int width, const QString& field)
    {
        // The note gives the length of the whole value, before the cut, beside the width of the
        // field.
        const QString value = Value(path);
        const FittedText fitted = FitText(value, width);
        // The quoted text goes in with the last arg call, so a percent sign followed by a digit
        // inside it is not taken for a place to fill.
        if (fitted.cut != FittedText::Cut::None)
            Note(QStringLiteral("%1 is %2 characters; %3 holds %4, cut at %5: \"%6\"")
                     .arg(Element(path))
                     .arg(XmlLength(value))
                     .arg(field)
                     .arg(width)
                     .arg(CutWords(fitted.cut), fitted.text));
        return FixedWidth(fitted.text, width);
    }

    void Note(const QString& note) { import_.notes.append(note); }

    // The last part of the path: Program_Info/Program_Version gives Program_Version.
    static QString Element(const char* path) { return QString::fromLatin1(path).section(u'/', -1); }

private:
    const PadDocument& document_;
    PadImport& import_;
};

// The program's name: the file's stem when it is one, else Program_Name's
// letters and digits, in capitals, cut to eight.
QString ProgramNameFor(const QString& fileName, const QString& fullName, PadImport& import)
{
    const QString stem = QFileInfo(fileName).completeBaseName();
    // A stem that passes is used as it stands, in its own letter case and without a note; one with
    // a blank in it is made over below.
    if (stem.size() <= kProgramNameWidth && IsSafeProgramName(stem) && !IsAuthorProgramName(stem) &&
        !stem.contains(u' '))
        return stem;
    QString made;
    // Characters outside ASCII, blanks and punctuation are dropped, not replaced: "My Tool 2.0
    // Pro" becomes MYTOOL20PRO and is then cut to MYTOOL20.
    for (QChar c : fullName.isEmpty() ? stem : fullName) {
        if (c.unicode() < 0x80 && c.isLetterOrNumber())
            made.append(c.toUpper());
    }
    made = made.left(kProgramNameWidth);
    // The empty name tells ParsePadImport to give up. The author name is tested again here because
    // dropping characters or cutting can produce it.
    if (made.isEmpty() || IsAuthorProgramName(made))
        return QString();
    import.notes.append(QStringLiteral("the program is named %1 (%1.qmb, %1.xml), made from "
                                       "%2 \"%3\"")
                            .arg(made,
                                 fullName.isEmpty() ? QStringLiteral("the file name")
                                                    : QStringLiteral("Program_Name"),
                                 fullName.isEmpty() ? stem : fullName));
    return made;
}

// An empty status and "New Release" both give A silently; any other status that is not one of the
// two updates gives A with a note.
QString MaintType(const QString& status, Reader& r)
{
    if (status == QStringLiteral("Major Update"))
        return QStringLiteral("U");
    if (status == QStringLiteral("Minor Update"))
        return QStringLiteral("M");
    if (!status.isEmpty() && status != QStringLiteral("New Release"))
        r.Note(QStringLiteral("Program_Release_Status \"%1\" has no Type of Revision; Add is "
                              "taken")
                   .arg(status));
    return QStringLiteral("A");
}

QDate ReleaseDate(Reader& r)
{
    const QString y = r.Value("Program_Info/Program_Release_Year");
    const QString m = r.Value("Program_Info/Program_Release_Month");
    const QString d = r.Value("Program_Info/Program_Release_Day");
    // toInt gives 0 for an empty or unreadable part, and QDate has no year, month or day 0, so
    // such a date is invalid and needs no test of its own.
    const QDate date(y.toInt(), m.toInt(), d.toInt());
    if (date.isValid())
        return date;
    // A file with no release date at all is not worth a note; one with only some parts, or with a
    // day such as 2/30, is.
    if (!(y + m + d).isEmpty())
        r.Note(QStringLiteral("the release date %1/%2/%3 is no date; none is taken").arg(m, d, y));
    return NoDate();
}

// The operating systems as environments: MS-DOS, Windows (WinOther; later
// Windows as Windows 95 and on) and Other; the rest are noted.
void Environments(const QString& systems, ProgramRecord& p, Reader& r)
{
    // Flags are only ever set here, never cleared, so the record must have been reset before.
    // Several systems may tick the same environment: two later Windows versions both set ENVWIN95.
    QStringList unmapped;
    for (const QString& part : systems.split(u',', Qt::SkipEmptyParts)) {
        const QString system = part.trimmed();
        if (system == QStringLiteral("MS-DOS"))
            p.ENVDOS = kTrue;
        else if (system == QStringLiteral("WinOther"))
            p.ENVWIN = kTrue;
        else if (system.startsWith(QStringLiteral("Win")) &&
                 !system.startsWith(QStringLiteral("WinMobile")))
            p.ENVWIN95 = kTrue;
        else if (system == QStringLiteral("Windows 8"))
            p.ENVWIN95 = kTrue;
        else if (system == QStringLiteral("Other"))
            p.ENVOTHER = kTrue;
        else {
            // Names that begin with WinMobile also end up here, since the test for later Windows
            // leaves them out.
            p.ENVOTHER = kTrue;
            unmapped.append(system);
        }
    }
    if (!unmapped.isEmpty())
        r.Note(QStringLiteral("Program_OS_Support %1 has no environment of its own; Other is "
                              "ticked")
                   .arg(unmapped.join(QStringLiteral(", "))));
}

// The first class whose category is the file's; position 0 when none is.
qint16 ClassFor(const QString& category, const ClassTable& classes, Reader& r)
{
    if (category.isEmpty())
        return 0;
    // Starts at 1 because position 0 is the class "(None)", which is also the answer when nothing
    // matches. Where several classes share a category, the lowest position wins.
    for (int i = 1; i < classes.ClassCount(); ++i) {
        // PadCategoryForClass gives an empty text for a code it does not know; that cannot match,
        // as an empty category has already returned.
        if (PadCategoryForClass(TrimBlanks(classes.CodeForPosition(i))) == category)
            return static_cast<qint16>(i);
    }
    r.Note(QStringLiteral("Program_Category_Class \"%1\" has no class; Class 1 is (None)")
               .arg(category));
    return 0;
}

// The forms the PAD export writes: "640K memory", "1.5MB hard disk" or
// "hard disk", then the environment text; anything else is the text.
void Requirements(const QString& text, ProgramRecord& p, Reader& r)
{
    // "640K memory, 1.5MB hard disk, VGA" sets MEMSIZE to 640, HDSIZE to 1.5 and HDREQ, and leaves
    // "VGA" for TEXTENV.
    QStringList rest;
    for (const QString& part : text.split(QStringLiteral(", "), Qt::SkipEmptyParts)) {
        // The number must parse as well as the ending match: "some K memory" is kept as text. The
        // 8 is the length of "K memory", and the 12 below that of "MB hard disk"; each must change
        // with its words.
        if (part.endsWith(QStringLiteral("K memory")) && ParseSingle(part.chopped(8))) {
            p.MEMSIZE = *ParseSingle(part.chopped(8));
        } else if (part.endsWith(QStringLiteral("MB hard disk")) && ParseSingle(part.chopped(12))) {
            p.HDSIZE = *ParseSingle(part.chopped(12));
            p.HDREQ = kTrue;
        } else if (part == QStringLiteral("hard disk")) {
            p.HDREQ = kTrue;
        } else {
            rest.append(part);
        }
    }
    // Joined with the separator it was split at, so environment text that has commas of its own
    // comes back together.
    const QString env = rest.join(QStringLiteral(", "));
    const int width = FieldOf(ProgramTextFields(), &ProgramRecord::TEXTENV).width;
    const FittedText fitted = FitText(env, width);
    if (fitted.cut != FittedText::Cut::None)
        r.Note(QStringLiteral("Program_System_Requirements \"%1\" is more than Environment (Text) "
                              "holds (%2); \"%3\" is kept")
                   .arg(env)
                   .arg(width)
                   .arg(fitted.text));
    p.TEXTENV = FixedWidth(fitted.text, width);
}

// Text wrapped into a section as Update wraps a box; lines that do not fit
// are left out with a note.
void Wrap(const char* element, const QString& text, LineSection& section, int width, Reader& r)
{
    section.Reset();
    // WrapLines returns the lines the whole text needs, which can be more than the section holds:
    // a text of 12 lines in a section of ten keeps ten and is noted.
    const int needed = WrapLines(text, section.lines, section.count, width);
    section.needed = needed;
    if (needed > section.Capacity())
        r.Note(QStringLiteral("%1 needs %2 lines of %3; the first %4 are kept")
                   .arg(QString::fromLatin1(element))
                   .arg(needed)
                   .arg(width)
                   .arg(section.Capacity()));
}

// File_id.Diz from the longest description that fits its ten lines of 45,
// cut at a sentence or word end when none does.
void FileIdDiz(ProgramRecord& p, Reader& r)
{
    const int width = FieldOf(ProgramSections(), &ProgramRecord::FIDDIZ).width;
    const int lines = p.FIDDIZ.Capacity();
    const char* element = "Program_Descriptions/English/Char_Desc_450";
    QString text = r.Value(element);
    // The 450 text is preferred. The 250 text replaces it when the 450 one is empty, or when the
    // 450 one is too long and the 250 one fits; if both are too long, the 450 one stays and is cut
    // below.
    if (text.isEmpty() || StoredLineCount(text, width) > lines) {
        const QString shorter = r.Value("Program_Descriptions/English/Char_Desc_250");
        if (!shorter.isEmpty() && (text.isEmpty() || StoredLineCount(shorter, width) <= lines)) {
            text = shorter;
            element = "Program_Descriptions/English/Char_Desc_250";
        }
    }
    if (StoredLineCount(text, width) > lines) {
        FittedText fitted{text, FittedText::Cut::None};
        // Shortens by a third of a line at a time until the text fits: with a width of 45, a text
        // of 480 characters is tried at 465, 450, 435 and so on. A character limit alone would not
        // do, because wrapping at words leaves lines partly empty. Each try cuts the full text
        // anew, so fitted.cut describes the one cut that is kept.
        for (qsizetype most = XmlLength(text); StoredLineCount(fitted.text, width) > lines;) {
            most -= width / 3;
            fitted = FitText(text, most);
        }
        // The line count is that of the uncut text, so text must not be replaced until the note is
        // made.
        r.Note(QStringLiteral("%1 needs %2 lines of %3 in File_id.Diz, %4 fit; cut to %5 "
                              "characters at %6")
                   .arg(Reader::Element(element))
                   .arg(StoredLineCount(text, width))
                   .arg(width)
                   .arg(lines)
                   .arg(XmlLength(fitted.text))
                   .arg(CutWords(fitted.cut)));
        text = fitted.text;
    }
    Wrap(element, text, p.FIDDIZ, width, r);
}

// Fills the program record from the document. import.name must be set and the record reset
// beforehand, because an element that is empty or does not parse can leave its field as it was.
void ReadProgram(Reader& r, const ClassTable& classes, PadImport& import)
{
    ProgramRecord& p = import.program;
    using R = ProgramRecord;
    auto width = [](QString R::*member) { return FieldOf(ProgramTextFields(), member).width; };
    p.PROGRAM = FixedWidth(import.name, kProgramNameWidth);
    p.MAINTTYPE = MaintType(r.Value("Program_Info/Program_Release_Status"), r);
    p.MAINTCOMMENT = r.Fitted("Program_Info/Program_Change_Info", kMaintCommentWidth,
                              QStringLiteral("Revision Reason"));
    p.SHORTDESC = r.Fitted("Program_Descriptions/English/Char_Desc_45", width(&R::SHORTDESC),
                           QStringLiteral("Short Description"));
    p.MEDDESC = r.Fitted("Program_Descriptions/English/Char_Desc_80", width(&R::MEDDESC),
                         QStringLiteral("Medium Description"));
    p.VERSION = r.Fitted("Program_Info/Program_Version", width(&R::VERSION),
                         QStringLiteral("Program Version"));
    p.CURDATE = ReleaseDate(r);
    const QString k = r.Value("Program_Info/File_Info/File_Size_K");
    const QString bytes = r.Value("Program_Info/File_Info/File_Size_Bytes");
    // The size in K goes first; bytes count only when K does not parse, so 1536 bytes become 1.5.
    // When neither parses, SIZE1 is left alone.
    if (ParseSingle(k))
        p.SIZE1 = *ParseSingle(k);
    else if (ParseSingle(bytes))
        p.SIZE1 = static_cast<float>(*ParseSingle(bytes) / 1024.0);
    Environments(r.Value("Program_Info/Program_OS_Support"), p, r);
    p.CLASS1 = ClassFor(r.Value("Program_Info/Program_Category_Class"), classes, r);
    Requirements(r.Value("Program_Info/Program_System_Requirements"), p, r);
    FileIdDiz(p, r);
    // The width comes from the section table by member, so a section and its width cannot be
    // paired wrongly here.
    auto section = [&](const char* element, LineSection R::*member) {
        const ProgramSectionField& f = FieldOf(ProgramSections(), member);
        Wrap(element, r.Value(element), p.*member, f.width, r);
    };
    section("Program_Descriptions/English/Char_Desc_2000", &R::LONG);
    section("Program_Descriptions/English/Keywords", &R::KEYW);
    section("Permissions/Distribution_Permissions", &R::PERM);
}

void ReadCompany(Reader& r, PadImport& import)
{
    AuthorRecord& a = import.author;
    using A = AuthorRecord;
    // Width and caption both come from the author field table, so a note calls the field by its
    // caption there.
    auto take = [&](QString A::*member, const char* path) {
        const AuthorTextField& f = FieldOf(AuthorTextFields(), member);
        a.*member = r.Fitted(path, f.width, f.caption);
    };
    take(&A::FIRSTNAME, "Company_Info/Contact_Info/Author_First_Name");
    take(&A::LASTNAME, "Company_Info/Contact_Info/Author_Last_Name");
    const QString company = r.Value("Company_Info/Company_Name");
    // The PAD export writes the author's name where there is no company.
    const QString person = (TrimBlanks(a.FIRSTNAME) + u' ' + TrimBlanks(a.LASTNAME)).trimmed();
    // With first name Jane and last name Doe, a company "Jane Doe" is not taken as a company. The
    // comparison reads the names from the record, so both must be taken before it.
    if (company != person)
        take(&A::COMPANY, "Company_Info/Company_Name");
    take(&A::ADDRESS1, "Company_Info/Address_1");
    take(&A::ADDRESS2, "Company_Info/Address_2");
    take(&A::CITY, "Company_Info/City_Town");
    // A state is its two-letter code; a longer name cut would be another.
    const AuthorTextField& state = FieldOf(AuthorTextFields(), &A::STATE);
    // The length is tested before Fitted could cut the value: with a width of 2, "TX" is taken,
    // while "Ontario" is noted and STATE is not touched.
    if (r.Value("Company_Info/State_Province").size() <= state.width)
        take(&A::STATE, "Company_Info/State_Province");
    else
        r.Note(QStringLiteral("State_Province \"%1\" is more than State holds (%2); it is "
                              "left empty")
                   .arg(r.Value("Company_Info/State_Province"))
                   .arg(state.width));
    take(&A::ZIP, "Company_Info/Zip_Postal_Code");
    take(&A::COUNTRY, "Company_Info/Country");
    take(&A::TELEPHONE, "Company_Info/Support_Info/General_Phone");
    take(&A::FAX, "Company_Info/Support_Info/Fax_Phone");
    take(&A::EMAIL, "Company_Info/Contact_Info/Author_Email");
    take(&A::URL, "Company_Info/Company_WebSite_URL");
}

} // namespace

PadImport ParsePadImport(const QByteArray& xml, const QString& fileName, const ClassTable& classes,
                         qint32 authorNumber)
{
    PadImport import;
    PadDocument document;
    // Parse puts its reason straight into import.error, and ok is set only at the very end, so an
    // early return never reports success.
    if (!PadDocument::Parse(xml, document, import.error))
        return import;
    Reader r(document, import);
    import.name = ProgramNameFor(fileName, r.Value("Program_Info/Program_Name"), import);
    // Tested before the records are filled, since ReadProgram copies the name into PROGRAM.
    if (import.name.isEmpty()) {
        import.error = QStringLiteral("neither the file name nor Program_Name gives a program "
                                      "name");
        return import;
    }
    import.program.Reset(1, authorNumber);
    // Must follow the Reset above, which would otherwise wipe what is read here.
    ReadProgram(r, classes, import);
    ReadCompany(r, import);
    import.ok = true;
    return import;
}

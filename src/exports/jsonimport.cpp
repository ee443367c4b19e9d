/*
 * Reads JSON objects back into author and program records. ReadImportJson draws one element at a
 * time from a JsonElementReader, parses it, decides by its members which kind of file it
 * describes, and has ReadAuthor or ReadProgram fill a record through a MemberReader. Problems go
 * into one shared list and reading goes on with the next member or object, so one run can report
 * many of them; only an error of the element reader ends it early. ParseImportJson does the same
 * for bytes in memory.
 */
#include "exports/jsonimport.h"

#include "classes/classtable.h"
#include "exports/jsonstream.h"
#include "model/fields.h"
#include "namevalue/trim.h"
#include "namevalue/valueforms.h"
#include "programfile/programname.h"

#include <QBuffer>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <limits>

namespace {

// Reads the members of one object, collecting an error for each one that
// cannot be used.
class MemberReader
{
public:
    // object and errors are held by reference, so both must outlive the reader.
    MemberReader(const QJsonObject& object, const QString& where, QStringList& errors)
        : object_(object), where_(where), errors_(errors)
    {}

    void Fail(const QString& member, const QString& why)
    {
        errors_.append(QStringLiteral("%1: %2 %3").arg(where_, member, why));
    }

    // An absent member is no error and leaves the field at its starting value. A null is not
    // absent: it fails here as not being a text.
    void Text(const QString& member, int width, QString& field)
    {
        const QJsonValue v = object_.value(member);
        if (v.isUndefined())
            return;
        if (!v.isString())
            return Fail(member, QStringLiteral("must be a text"));
        const QString text = v.toString();
        // Too long a text is refused, not cut. The size counts UTF-16 units, so a character
        // outside the basic plane counts as two.
        if (text.size() > width)
            return Fail(member,
                        QStringLiteral("is %1 characters, %2 fit").arg(text.size()).arg(width));
        field = FixedWidth(text, width);
    }

    void Date(const QString& member, QDate& field)
    {
        const QJsonValue v = object_.value(member);
        if (v.isUndefined())
            return;
        // The export writes a missing date as null, so null must come back as NoDate().
        if (v.isNull()) {
            field = NoDate();
            return;
        }
        // toString() is empty for a value that is not a string, which gives no valid date. A day
        // that does not exist, such as 2023-02-30, is invalid too.
        const QDate date = QDate::fromString(v.toString(), QStringLiteral("yyyy-MM-dd"));
        // Four-digit years from 1000 on are the ones the data files write and
        // read back as the same date.
        if (!v.isString() || !date.isValid() || date.year() < 1000)
            return Fail(member, QStringLiteral("must be a date YYYY-MM-DD or null"));
        field = date;
    }

    void Flag(const QString& member, qint16& field)
    {
        const QJsonValue v = object_.value(member);
        if (v.isUndefined())
            return;
        // Only JSON's own true and false pass; 1, 0 and "true" are refused.
        if (!v.isBool())
            return Fail(member, QStringLiteral("must be true or false"));
        field = v.toBool() ? kTrue : kFalse;
    }

    template <typename Whole> void Number(const QString& member, Whole& field)
    {
        const QJsonValue v = object_.value(member);
        if (v.isUndefined())
            return;
        // JSON has one number type, so fractions must be sorted out here: 2.0 passes, while 2.5
        // differs from its floor 2 and is refused. The range test has to come before the cast, as
        // casting a double the type cannot hold is undefined; for a qint32, 3000000000 is over the
        // limit of 2147483647.
        const double d = v.toDouble();
        if (!v.isDouble() || d != std::floor(d) || d < std::numeric_limits<Whole>::min() ||
            d > std::numeric_limits<Whole>::max())
            return Fail(member, QStringLiteral("must be a whole number"));
        field = static_cast<Whole>(d);
    }

    void Size(const QString& member, float& field)
    {
        const QJsonValue v = object_.value(member);
        if (v.isUndefined())
            return;
        const double d = v.toDouble();
        // Tested after narrowing, because 1e39 is finite as a double but beyond the largest float,
        // about 3.4e38.
        if (!v.isDouble() || !std::isfinite(static_cast<float>(d)))
            return Fail(member, QStringLiteral("must be a number"));
        field = static_cast<float>(d);
    }

    void Class(const QString& member, const ClassTable& classes, qint16& field)
    {
        const QJsonValue v = object_.value(member);
        if (v.isUndefined())
            return;
        // Only the code is read; the caption the export writes beside it is ignored. A value that
        // is not an object gives an empty code, which is refused below.
        const QString code = v.toObject().value(QStringLiteral("code")).toString();
        const int position = classes.PositionForCode(code);
        // The position is turned back into a code and compared, so a position that belongs to
        // another class does not pass. Blanks around the code do not matter in this comparison.
        if (!v.isObject() || code.isEmpty() ||
            TrimBlanks(classes.CodeForPosition(position)) != TrimBlanks(code))
            return Fail(member, QStringLiteral("must be a class { \"code\": \"200\" } of the "
                                               "class table"));
        field = static_cast<qint16>(position);
    }

    void Lines(const QString& member, LineSection& section)
    {
        const QJsonValue v = object_.value(member);
        if (v.isUndefined())
            return;
        const QJsonArray lines = v.toArray();
        if (!v.isArray())
            return Fail(member, QStringLiteral("must be an array of lines"));
        // Tested before Reset, so an array with too many lines leaves the section as it was, and
        // the writes below stay within Capacity().
        if (lines.size() > section.Capacity())
            return Fail(
                member,
                QStringLiteral("has %1 lines, %2 fit").arg(lines.size()).arg(section.Capacity()));
        section.Reset();
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (!lines.at(i).isString())
                return Fail(member, QStringLiteral("line %1 must be a text").arg(i + 1));
            section.lines[i] = lines.at(i).toString();
        }
        // Set only after each line has proved to be a text. All lines fit by now, so needed equals
        // count.
        section.count = static_cast<qint16>(lines.size());
        section.needed = section.count;
    }

    // Every member that is not one of known is an error: a misspelt name
    // would otherwise be dropped without a word.
    void OnlyThese(const QStringList& known)
    {
        for (const QString& member : object_.keys()) {
            if (!known.contains(member))
                Fail(member, QStringLiteral("is not a field of the file"));
        }
    }

private:
    const QJsonObject& object_;
    QString where_;
    QStringList& errors_;
};

AuthorRecord ReadAuthor(MemberReader& r)
{
    AuthorRecord a;
    // known must list each name that is read, or OnlyThese would report a valid member as an
    // error.
    QStringList known = {NameOf(AuthorField::LINK)};
    r.Number(NameOf(AuthorField::LINK), a.LINK);
    for (const AuthorDateField& f : AuthorDateFields()) {
        r.Date(f.name, a.*f.field);
        known.append(f.name);
    }
    for (const AuthorTextField& f : AuthorTextFields()) {
        r.Text(f.name, f.width, a.*f.field);
        known.append(f.name);
    }
    for (const AuthorFlagField& f : AuthorFlagFields()) {
        r.Flag(f.name, a.*f.field);
        known.append(f.name);
    }
    r.OnlyThese(known);
    return a;
}

ProgramRecord ReadProgram(MemberReader& r, const ClassTable& classes, qint32 authorNumber)
{
    ProgramRecord p;
    // Must come before the members are read: those missing from the object keep what Reset puts
    // there.
    p.Reset(1, authorNumber);
    QStringList known = {NameOf(ProgramField::PLINK),     NameOf(ProgramField::CLASSLEVEL),
                         NameOf(ProgramField::PROGRAM),   NameOf(ProgramField::MAINTTYPE),
                         NameOf(ProgramField::MAINTDATE), NameOf(ProgramField::MAINTCOMMENT),
                         NameOf(ProgramField::HDREQ)};
    r.Number(NameOf(ProgramField::PLINK), p.PLINK);
    r.Number(NameOf(ProgramField::CLASSLEVEL), p.CLASSLEVEL);
    r.Text(NameOf(ProgramField::PROGRAM), Facts(ProgramField::PROGRAM).width, p.PROGRAM);
    // Tests the field, not the member, so a name made only of blanks fails too. The name of the
    // file is built from it later.
    if (TrimBlanks(p.PROGRAM).isEmpty())
        r.Fail(NameOf(ProgramField::PROGRAM), QStringLiteral("must name the program"));
    r.Text(NameOf(ProgramField::MAINTTYPE), Facts(ProgramField::MAINTTYPE).width, p.MAINTTYPE);
    static const QStringList revisionTypes = {QStringLiteral("A"), QStringLiteral("M"),
                                              QStringLiteral("U"), QStringLiteral("D")};
    // The match is exact, so "a" fails. When the member is absent, the value left by Reset is
    // tested.
    if (!revisionTypes.contains(p.MAINTTYPE))
        r.Fail(NameOf(ProgramField::MAINTTYPE),
               QStringLiteral("must be \"A\", \"M\", \"U\" or \"D\""));
    r.Date(NameOf(ProgramField::MAINTDATE), p.MAINTDATE);
    r.Text(NameOf(ProgramField::MAINTCOMMENT), Facts(ProgramField::MAINTCOMMENT).width,
           p.MAINTCOMMENT);
    for (const ProgramTextField& f : ProgramTextFields()) {
        r.Text(f.name, f.width, p.*f.field);
        known.append(f.name);
    }
    for (const ProgramDateField& f : ProgramDateFields()) {
        r.Date(f.name, p.*f.field);
        known.append(f.name);
    }
    for (const ProgramNumberField& f : ProgramSizeFields()) {
        r.Size(f.name, p.*f.field);
        known.append(f.name);
    }
    for (const ProgramFlagField& f : ProgramEnvFields()) {
        r.Flag(f.name, p.*f.field);
        known.append(f.name);
    }
    r.Flag(NameOf(ProgramField::HDREQ), p.HDREQ);
    for (const ProgramClassField& f : ProgramClassFields()) {
        r.Class(f.name, classes, p.*f.field);
        known.append(f.name);
    }
    for (const ProgramSectionField& f : ProgramSections()) {
        r.Lines(f.name, p.*f.field);
        known.append(f.name);
    }
    r.OnlyThese(known);
    return p;
}

} // namespace

bool ReadImportJson(QIODevice& device, const ClassTable& classes, qint32 authorNumber,
                    const std::function<void(ImportedFile&)>& take, QStringList& errors)
{
    JsonElementReader reader(device, kMaxImportObjectBytes);
    QHash<QString, qint64> described; // each file's name, by the object that gave it
    QByteArray element;
    for (;;) {
        const JsonElementReader::Step step = reader.Next(element);
        // True means the input was read to its end, not that each object was good; errors tells
        // that.
        if (step == JsonElementReader::Step::End)
            return true;
        if (step == JsonElementReader::Step::Error) {
            errors.append(reader.Error());
            return false;
        }
        const QString where = reader.IsArray() ? QStringLiteral("object %1").arg(reader.Count())
                                               : QStringLiteral("the object");
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(element, &error);
        // A broken object is skipped and the loop goes on, so errors in later objects are reported
        // as well.
        if (document.isNull() && error.error != QJsonParseError::NoError) {
            errors.append(QStringLiteral("%1: not JSON: %2").arg(where, error.errorString()));
            continue;
        }
        if (!document.isObject()) {
            errors.append(where + QStringLiteral(": is not an object"));
            continue;
        }
        const QJsonObject object = document.object();
        MemberReader members(object, where, errors);
        ImportedFile file;
        // PROGRAM is looked for first, so an object with both names is read as a program.
        if (object.contains(NameOf(ProgramField::PROGRAM))) {
            file.program = ReadProgram(members, classes, authorNumber);
        } else if (object.contains(NameOf(AuthorField::LINK))) {
            file.isAuthor = true;
            file.author = ReadAuthor(members);
        } else {
            errors.append(where +
                          QStringLiteral(": has neither %1 nor %2, so it describes no file")
                              .arg(NameOf(ProgramField::PROGRAM), NameOf(AuthorField::LINK)));
            continue;
        }
        // One file, one object: a second would silently replace the first.
        const QString name =
            file.isAuthor ? kAuthorFileName : TrimBlanks(file.program.PROGRAM) + kProgramExtension;
        // Names are compared in capitals, so programs named Abc and ABC count as the same file.
        const auto earlier = described.constFind(name.toUpper());
        if (earlier != described.constEnd()) {
            errors.append(QStringLiteral("%1: describes %2, as object %3 does; each file is "
                                         "described once")
                              .arg(where, name)
                              .arg(earlier.value()));
            continue;
        }
        described.insert(name.toUpper(), reader.Count());
        // The file is handed over even when its members added errors, so the caller must look at
        // errors before relying on it.
        take(file);
    }
}

JsonImport ParseImportJson(const QByteArray& json, const ClassTable& classes, qint32 authorNumber)
{
    JsonImport result;
    QBuffer buffer;
    buffer.setData(json);
    buffer.open(QIODevice::ReadOnly);
    // The returned bool can be left aside: a reader error is in result.errors too, and files taken
    // before it stay in result.files. The lambda may hold result by reference, as it is called
    // only while ReadImportJson runs.
    ReadImportJson(
        buffer, classes, authorNumber, [&result](ImportedFile& file) { result.files.append(file); },
        result.errors);
    return result;
}

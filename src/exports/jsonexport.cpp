/*
 * Writes author and program records as JSON text without building a document tree. Small helpers
 * turn each kind of value into finished JSON bytes, and ObjectWriter collects these as members and
 * joins them at the end. AuthorJson and ProgramJson walk the fields in file order and mostly
 * choose the helper by the table that holds the field's name. JsonDocument then frames the
 * finished objects for output.
 */
#include "exports/jsonexport.h"

#include "classes/classtable.h"
#include "model/authorrecord.h"
#include "model/fields.h"
#include "model/programrecord.h"
#include "namevalue/numbers.h"
#include "namevalue/trim.h"
#include "namevalue/valueforms.h"

#include <cstdio>

namespace {

// A JSON string: quotes, backslashes and control characters escaped, the
// rest as UTF-8. The runs between escapes are converted whole, so that an
// export of many files spends its time writing, not building strings.
QByteArray String(QStringView text)
{
    QByteArray out;
    // Exact for plain ASCII and its two quotes; escapes and longer UTF-8 forms make the array
    // grow.
    out.reserve(text.size() + 2);
    out += '"';
    qsizetype plain = 0; // where the characters taken as they are begin
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        char escape[8] = {};
        if (u == u'"' || u == u'\\') {
            escape[0] = '\\';
            escape[1] = char(u);
        } else if (u == u'\n' || u == u'\r' || u == u'\t') {
            escape[0] = '\\';
            escape[1] = u == u'\n' ? 'n' : u == u'\r' ? 'r' : 't';
        } else if (u < 0x20 || u == 0x7F) {
            std::snprintf(escape, sizeof escape, "\\u%04x", unsigned(u));
        } else {
            // The character joins the current run, which is written at the next escape or after
            // the loop.
            continue;
        }
        // For a"b the quote is met at i = 1 with plain = 0: the run a is written, then the escaped
        // quote, and plain becomes 2, so b follows after the loop.
        out += text.sliced(plain, i - plain).toUtf8();
        out += escape;
        plain = i + 1;
    }
    out += text.sliced(plain).toUtf8();
    out += '"';
    return out;
}

// A text field without the blanks that pad it to its width.
QByteArray Text(const QString& field)
{
    return String(TrimTrailingBlanks(field));
}

QByteArray Date(const QDate& date)
{
    // NoDate() is a value of its own for a missing date, so it is tested beside isValid().
    if (!date.isValid() || date == NoDate())
        return "null";
    return String(date.toString(QStringLiteral("yyyy-MM-dd")));
}

QByteArray Flag(qint16 flag)
{
    // Any value but kFalse counts as true, not only kTrue.
    return flag != kFalse ? "true" : "false";
}

QByteArray Number(float value)
{
    return SingleText(value).toLatin1();
}

QByteArray Whole(qint32 value)
{
    return QByteArray::number(value);
}

QByteArray Class(const ClassTable& classes, int position)
{
    // A position outside the table gives an empty caption instead of reading past the entries.
    const QString entry = position >= 0 && position < classes.Entries().size()
                              ? classes.Entries().at(position)
                              : QString();
    return "{ \"code\": " + String(TrimBlanks(classes.CodeForPosition(position))) +
           ", \"caption\": " + String(TrimBlanks(entry)) + " }";
}

// Builds one object member by member, in the order they are added.
class ObjectWriter
{
public:
    // Members stand one level deeper than the braces: with indent 1 they get 4 blanks and the
    // braces 2.
    explicit ObjectWriter(int indent) : inner_(QByteArray(2 * (indent + 1), ' ')), indent_(indent)
    {}
    void Add(const QString& name, const QByteArray& value)
    {
        members_.append(inner_ + String(name) + ": " + value);
    }
    void AddLines(const QString& name, const LineSection& section)
    {
        if (section.count == 0) {
            Add(name, "[]");
            return;
        }
        QByteArray value = "[\n";
        // section.count, not the size of lines, says how many lines belong to the section. The
        // comma is left out after the last one, as JSON allows none there.
        for (int i = 0; i < section.count; ++i) {
            value += inner_ + "  " + String(section.lines.at(i));
            value += i + 1 < section.count ? ",\n" : "\n";
        }
        Add(name, value + inner_ + "]");
    }
    QByteArray Result() const
    {
        const QByteArray outer(2 * indent_, ' ');
        return outer + "{\n" + members_.join(",\n") + "\n" + outer + "}";
    }

private:
    QByteArray inner_;
    int indent_;
    QList<QByteArray> members_;
};

} // namespace

QByteArray AuthorJson(const AuthorRecord& a, int indent)
{
    ObjectWriter o(indent);
    // Every field in the order of the file, each in the form of its kind.
    for (const FieldFacts& f : AuthorFieldFacts()) {
        // LINK is written for any field of this kind, so a second whole number would need its own
        // case. A field found in none of the tables is left out.
        if (f.kind == FieldKind::WholeNumber)
            o.Add(f.name, Whole(a.LINK));
        else if (const AuthorDateField* d = EntryNamed(AuthorDateFields(), f.name))
            o.Add(f.name, Date(a.*d->field));
        else if (const AuthorTextField* t = EntryNamed(AuthorTextFields(), f.name))
            o.Add(f.name, Text(a.*t->field));
        else if (const AuthorFlagField* g = EntryNamed(AuthorFlagFields(), f.name))
            o.Add(f.name, Flag(a.*g->field));
    }
    return o.Result();
}

QByteArray ProgramJson(const ProgramRecord& p, const ClassTable& classes, int indent)
{
    ObjectWriter o(indent);
    // Every field in the order of the file; the fields of the revision area
    // and the header have no table of their kind.
    for (int i = 0; i < kProgramFieldCount; ++i) {
        const auto id = static_cast<ProgramField>(i);
        const QString& name = NameOf(id);
        // The continue in each case goes on with the next field of the loop; only default reaches
        // the tables below. A new field that is in neither place would be missing from the output
        // without an error.
        switch (id) {
        case ProgramField::PLINK:
            o.Add(name, Whole(p.PLINK));
            continue;
        case ProgramField::CLASSLEVEL:
            o.Add(name, Whole(p.CLASSLEVEL));
            continue;
        case ProgramField::PROGRAM:
            o.Add(name, Text(p.PROGRAM));
            continue;
        case ProgramField::MAINTTYPE:
            o.Add(name, Text(p.MAINTTYPE));
            continue;
        case ProgramField::MAINTDATE:
            o.Add(name, Date(p.MAINTDATE));
            continue;
        case ProgramField::MAINTCOMMENT:
            o.Add(name, Text(p.MAINTCOMMENT));
            continue;
        case ProgramField::HDREQ:
            o.Add(name, Flag(p.HDREQ));
            continue;
        default:
            break;
        }
        if (const ProgramTextField* t = EntryNamed(ProgramTextFields(), name))
            o.Add(name, Text(p.*t->field));
        else if (const ProgramDateField* d = EntryNamed(ProgramDateFields(), name))
            o.Add(name, Date(p.*d->field));
        else if (const ProgramNumberField* n = EntryNamed(ProgramSizeFields(), name))
            o.Add(name, Number(p.*n->field));
        else if (const ProgramFlagField* e = EntryNamed(ProgramEnvFields(), name))
            o.Add(name, Flag(p.*e->field));
        else if (const ProgramClassField* c = EntryNamed(ProgramClassFields(), name))
            o.Add(name, Class(classes, p.*c->field));
        else if (const ProgramSectionField* s = EntryNamed(ProgramSections(), name))
            o.AddLines(name, p.*s->field);
    }
    return o.Result();
}

QByteArray JsonDocument(const QList<QByteArray>& objects)
{
    if (objects.size() == 1)
        return objects.first() + "\n";
    // No objects still give a valid JSON document.
    if (objects.isEmpty())
        return "[]\n";
    return "[\n" + objects.join(",\n") + "\n]\n";
}

#include "exports/jsonexport.h"

#include "classes/classtable.h"
#include "model/authorrecord.h"
#include "model/programrecord.h"
#include "namevalue/numbers.h"
#include "namevalue/trim.h"
#include "namevalue/valueforms.h"

namespace {

// A JSON string: quotes, backslashes and control characters escaped, the
// rest as UTF-8.
QByteArray String(const QString& text)
{
    QString out = QStringLiteral("\"");
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'"' || u == u'\\')
            out += QLatin1Char('\\') + c;
        else if (u == u'\n')
            out += QStringLiteral("\\n");
        else if (u == u'\r')
            out += QStringLiteral("\\r");
        else if (u == u'\t')
            out += QStringLiteral("\\t");
        else if (u < 0x20 || u == 0x7F)
            out += QStringLiteral("\\u%1").arg(static_cast<uint>(u), 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return (out + u'"').toUtf8();
}

// A text field without the blanks that pad it to its width.
QByteArray Text(const QString& field)
{
    qsizetype end = field.size();
    while (end > 0 && field.at(end - 1) == u' ')
        --end;
    return String(field.left(end));
}

QByteArray Date(const QDate& date)
{
    if (!date.isValid() || date == NoDate())
        return "null";
    return String(date.toString(QStringLiteral("yyyy-MM-dd")));
}

QByteArray Flag(qint16 flag)
{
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
    const QList<AuthorTextField>& texts = AuthorTextFields();
    o.Add(QStringLiteral("LINK"), Whole(a.LINK));
    o.Add(QStringLiteral("UPDATEDATE"), Date(a.UPDATEDATE));
    for (qsizetype i = 0; i + 1 < texts.size(); ++i) // UPDATEREASON ... URL
        o.Add(texts.at(i).name, Text(a.*texts.at(i).field));
    for (const AuthorFlagField& f : AuthorFlagFields())
        o.Add(f.name, Flag(a.*f.field));
    o.Add(QStringLiteral("APROVDATE"), Date(a.APROVDATE));
    o.Add(texts.last().name, Text(a.*texts.last().field)); // APROVCOMT
    return o.Result();
}

QByteArray ProgramJson(const ProgramRecord& p, const ClassTable& classes, int indent)
{
    ObjectWriter o(indent);
    const QList<ProgramTextField>& texts = ProgramTextFields();
    const QList<ProgramNumberField>& sizes = ProgramSizeFields();
    auto text = [&](int i) { o.Add(texts[i].name, Text(p.*texts[i].field)); };
    auto size = [&](int i) { o.Add(sizes[i].name, Number(p.*sizes[i].field)); };

    o.Add(QStringLiteral("PLINK"), Whole(p.PLINK));
    o.Add(QStringLiteral("CLASSLEVEL"), Whole(p.CLASSLEVEL));
    o.Add(QStringLiteral("PROGRAM"), Text(p.PROGRAM));
    o.Add(QStringLiteral("MAINTTYPE"), Text(p.MAINTTYPE));
    o.Add(QStringLiteral("MAINTDATE"), Date(p.MAINTDATE));
    o.Add(QStringLiteral("MAINTCOMMENT"), Text(p.MAINTCOMMENT));
    for (int i = 0; i < 3; ++i) // SHORTDESC, MEDDESC, VERSION
        text(i);
    for (const ProgramDateField& f : ProgramDateFields())
        o.Add(f.name, Date(p.*f.field));
    for (int i = 3; i < 16; ++i) // ZIP1-6, VEND1-6, SCREEN
        text(i);
    for (int i = 0; i < 7; ++i) // SIZE1-6, SSIZE
        size(i);
    text(16); // TEXTENV
    for (const ProgramFlagField& f : ProgramEnvFields())
        o.Add(f.name, Flag(p.*f.field));
    for (const ProgramClassField& f : ProgramClassFields())
        o.Add(f.name, Class(classes, p.*f.field));
    size(7); // MEMSIZE
    o.Add(QStringLiteral("HDREQ"), Flag(p.HDREQ));
    size(8); // HDSIZE
    for (const ProgramSectionField& f : ProgramSections())
        o.AddLines(f.name, p.*f.field);
    return o.Result();
}

QByteArray JsonDocument(const QList<QByteArray>& objects)
{
    if (objects.size() == 1)
        return objects.first() + "\n";
    if (objects.isEmpty())
        return "[]\n";
    return "[\n" + objects.join(",\n") + "\n]\n";
}

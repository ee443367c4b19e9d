#include "exports/padfacts.h"

#include <QFile>

namespace {

QStringList ResourceLines(const QString& name)
{
    QFile file(QStringLiteral(":/pad/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("the built-in PAD table %s is missing", qPrintable(name));
    QStringList lines;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QString text = QString::fromUtf8(line).trimmed();
        if (!text.isEmpty())
            lines.append(text);
    }
    return lines;
}

// The table's expressions are Perl's, where \Z also matches before a last
// line break; the format means the end of the value, which is \z.
QRegularExpression Compile(const QString& expression)
{
    QString pattern = expression;
    pattern.replace(QStringLiteral("\\Z"), QStringLiteral("\\z"));
    QRegularExpression regex(pattern);
    if (!regex.isValid())
        qFatal("the PAD expression %s does not compile", qPrintable(expression));
    return regex;
}

QList<PadElement> LoadElements()
{
    QList<PadElement> elements;
    const QStringList lines = ResourceLines(QStringLiteral("pad-3.11-fields.tsv"));
    for (qsizetype i = 1; i < lines.size(); ++i) { // line 0 holds the column names
        const qsizetype tab = lines.at(i).indexOf(u'\t');
        PadElement e;
        e.path = lines.at(i).left(tab);
        e.name = e.path.section(u'/', -1);
        e.expression = lines.at(i).mid(tab + 1);
        e.values = nullptr;
        if (e.expression.startsWith(QStringLiteral("^"))) {
            e.regex = Compile(e.expression);
        } else if (e.expression.contains(QStringLiteral("categories.txt"))) {
            e.rule = PadElement::Rule::OneOf;
            e.values = &PadCategories();
        } else if (e.expression.contains(QStringLiteral("os-support.txt"))) {
            e.rule = PadElement::Rule::SeveralOf;
            e.values = &PadOperatingSystems();
        } else if (e.expression.contains(QStringLiteral("languages.txt"))) {
            e.rule = PadElement::Rule::SeveralOf;
            e.values = &PadLanguages();
        } else {
            e.rule = PadElement::Rule::NotWritten; // the signature
        }
        elements.append(e);
    }
    return elements;
}

} // namespace

bool PadElement::Accepts(const QString& value) const
{
    switch (rule) {
    case Rule::Expression:
        return regex.match(value).hasMatch();
    case Rule::OneOf:
        return values->contains(value);
    case Rule::SeveralOf: {
        if (value.isEmpty())
            return false;
        for (const QString& part : value.split(u',')) {
            if (!values->contains(part.trimmed()))
                return false;
        }
        return true;
    }
    case Rule::NotWritten:
        return true;
    }
    return false;
}

const QList<PadElement>& PadElements()
{
    static const QList<PadElement> elements = LoadElements();
    return elements;
}

const QStringList& PadCategories()
{
    static const QStringList values = ResourceLines(QStringLiteral("categories.txt"));
    return values;
}

const QStringList& PadOperatingSystems()
{
    static const QStringList values = ResourceLines(QStringLiteral("os-support.txt"));
    return values;
}

const QStringList& PadLanguages()
{
    static const QStringList values = ResourceLines(QStringLiteral("languages.txt"));
    return values;
}

const PadElement* FindPadElement(const QString& name)
{
    for (const PadElement& e : PadElements()) {
        if (e.name == name)
            return &e;
    }
    return nullptr;
}

#include "exports/padfacts.h"

#include <QFile>
#include <QHash>

#include <algorithm>
#include <array>
#include <atomic>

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

} // namespace

// The class of such an expression, and which of the first 256 characters
// it takes, learnt from the class as each is first met.
struct PadElement::OneClass
{
    QRegularExpression character; // the class alone: ^[...]\z
    bool anyCharacter = false;    // the class is ".", whose line ends depend on their neighbours
    int least = 0;
    int most = 0;
    // 0 not yet asked, 1 taken, 2 refused; readers on several threads may
    // ask at once and learn the same.
    mutable std::array<std::atomic<quint8>, 256> takes{};

    bool Takes(char16_t c) const
    {
        quint8 known = takes[c].load(std::memory_order_relaxed);
        if (known == 0) {
            known = character.match(QString(QChar(c))).hasMatch() ? 1 : 2;
            takes[c].store(known, std::memory_order_relaxed);
        }
        return known == 1;
    }
};

namespace {

void LearnShape(PadElement& e)
{
    static const QRegularExpression shape(
        QStringLiteral("^\\^(\\[[^\\]]*\\]|\\.)\\{(\\d+),(\\d+)\\}\\\\Z$"));
    const QRegularExpressionMatch m = shape.match(e.expression);
    if (!m.hasMatch())
        return;
    auto one = std::make_shared<PadElement::OneClass>();
    one->character = Compile(QStringLiteral("^") + m.captured(1) + QStringLiteral("\\Z"));
    one->anyCharacter = m.captured(1) == QStringLiteral(".");
    one->least = m.captured(2).toInt();
    one->most = m.captured(3).toInt();
    e.oneClass = std::move(one);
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
            LearnShape(e);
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
        if (oneClass) {
            // A character of the first 256 that the class refuses decides;
            // a value of those characters alone is judged by its length.
            // Any other value goes to the expression.
            const OneClass& one = *oneClass;
            bool known = true;
            for (const QChar c : value) {
                if (c.unicode() >= 256 || (one.anyCharacter && (c == u'\n' || c == u'\r')))
                    known = false;
                else if (!one.Takes(c.unicode()))
                    return false;
            }
            if (known)
                return value.size() >= one.least && value.size() <= one.most;
        }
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
    // The first element of each name, as a search in file order finds it.
    static const QHash<QString, const PadElement*> byName = [] {
        QHash<QString, const PadElement*> elements;
        for (const PadElement& e : PadElements()) {
            if (!elements.contains(e.name))
                elements.insert(e.name, &e);
        }
        return elements;
    }();
    return byName.value(name, nullptr);
}

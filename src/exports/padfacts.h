#pragma once

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <memory>

// The facts of the PAD 3.11 format, read from the tables built into the
// program (exports/pad/): every element with the rule its value must meet,
// in the order the elements appear in a file, and the value lists.
struct PadElement
{
    enum class Rule { Expression, OneOf, SeveralOf, NotWritten };

    QString path;       // XML_DIZ_INFO/Program_Info/Program_Name
    QString name;       // the last part of the path: Program_Name
    QString expression; // as the table spells it (Perl syntax)
    Rule rule = Rule::Expression;
    QRegularExpression regex;  // for Rule::Expression
    const QStringList* values; // for Rule::OneOf and Rule::SeveralOf
    // For an expression that is one character class with a length (such as
    // ^[^<\x09]{2,40}\Z), which judges most values without the expression.
    struct OneClass;
    std::shared_ptr<OneClass> oneClass;

    // True when value meets the element's rule.
    bool Accepts(const QString& value) const;
    // True when the empty text meets the rule: the element is optional.
    bool Optional() const { return Accepts(QString()); }
};

const QList<PadElement>& PadElements();
const QStringList& PadCategories();
const QStringList& PadOperatingSystems();
const QStringList& PadLanguages();

// The element of that name; nullptr when the format has none.
const PadElement* FindPadElement(const QString& name);

#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The PAD facts a program file has no field for (its type, languages,
// price, expiry, the program's full name, its web addresses, the licence),
// and the two it holds only coarsely (PAD's category and operating
// systems, which cfm otherwise derives from Class 1 and the environments).
// They are kept in the program's own PAD file, NAME.xml beside NAME.qmb,
// and edited in the PAD Details window; every other element of a PAD file
// cfm derives from the author and program files.
struct PadDetailField
{
    enum class Kind {
        Text,     // one line
        LongText, // several lines
        Choice,   // one of a fixed list (empty allowed where PAD allows it)
        Several,  // some of a fixed list, separated by commas
    };
    QString element; // Program_Type
    QString label;   // the window's words for it: "Program type"
    Kind kind = Kind::Text;
    QString control; // the objectName of its box in the window
    // cfm gives a value of its own when the field is empty: the category
    // from Class 1, the operating systems from the environments ticked.
    bool derived = false;
};

// In the order of the PAD tables.
const QList<PadDetailField>& PadDetailFields();

// The field for that element; nullptr for an element cfm derives.
const PadDetailField* FindPadDetail(const QString& element);

// The values a Choice or Several field offers, as PAD spells them.
QStringList PadDetailChoices(const PadDetailField& field);

// The file that keeps a program's PAD facts: NAME.xml, found in any letter
// case in directory, or the name it would get.
QString PadFileName(const QString& directory, const QString& programName);

#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

// Every field of the two data files, in file order, with what the rest of the
// program needs to know about it: its name in the file, its kind, how much it
// holds, the control that shows it, the words and tab the screen names it
// with, whether its words are spell-checked and what the publisher expects in
// it. The readers, writers, screens, checks and exports all take these facts
// from here.

enum class FieldKind {
    WholeNumber,  // LINK, PLINK, CLASSLEVEL
    Date,         // month/day/year
    Text,         // fixed width, blank-padded
    Flag,         // "T" or "F"
    RevisionType, // MAINTTYPE: one letter of "AMUD"
    Size,         // a single-precision number
    Class,        // a class code of the class table
    Section,      // numbered lines NAME1, NAME2, ...
};

// The author file's fields, in file order.
enum class AuthorField {
    LINK,
    UPDATEDATE,
    UPDATEREASON,
    FIRSTNAME,
    LASTNAME,
    COMPANY,
    ADDRESS1,
    ADDRESS2,
    CITY,
    STATE,
    ZIP,
    COUNTRY,
    COUNTRYCODE,
    TELEPHONE,
    FAX,
    BBS,
    CIS,
    EMAIL,
    URL,
    ASP,
    STAR,
    ESC,
    ORG4,
    ORG5,
    BESTAPPROVE,
    APROVDATE,
    APROVCOMT,
};

// The program description file's fields, in file order: the 44 single lines,
// then the seven sections.
enum class ProgramField {
    PLINK,
    CLASSLEVEL,
    PROGRAM,
    MAINTTYPE,
    MAINTDATE,
    MAINTCOMMENT,
    SHORTDESC,
    MEDDESC,
    VERSION,
    ORIGDATE,
    CURDATE,
    ZIP1,
    ZIP2,
    ZIP3,
    ZIP4,
    ZIP5,
    ZIP6,
    VEND1,
    VEND2,
    VEND3,
    VEND4,
    VEND5,
    VEND6,
    SCREEN,
    SIZE1,
    SIZE2,
    SIZE3,
    SIZE4,
    SIZE5,
    SIZE6,
    SSIZE,
    TEXTENV,
    ENVDOS,
    ENVWIN,
    ENVWIN95,
    ENVOS2,
    ENVOTHER,
    CLASS1,
    CLASS2,
    CLASS3,
    CLASS4,
    MEMSIZE,
    HDREQ,
    HDSIZE,
    FIDDIZ,
    LONG,
    KEYW,
    REG,
    INST,
    VINST,
    PERM,
};

struct FieldFacts
{
    QString name; // in the file; a section's lines add their number to it
    FieldKind kind;
    int width = 0;    // characters a text holds; the longest line of a section
    int capacity = 0; // lines a section holds
    int maxTyped = 0; // characters its box takes: the width, the few boxes that take fewer
    QString control;  // the objectName of its control; empty for none
    QString label;    // the words the screen names its box with
    QString tab;      // the program screen's tab that holds its box; empty on the author screen
    bool spellChecked = false;
    QString description; // one line: what the publisher expects in it
};

inline constexpr int kAuthorFieldCount = static_cast<int>(AuthorField::APROVCOMT) + 1;
inline constexpr int kProgramFieldCount = static_cast<int>(ProgramField::PERM) + 1;
// The single lines of a program file come before its first section.
inline constexpr int kProgramSingleCount = static_cast<int>(ProgramField::FIDDIZ);

// The lines each section holds, FIDDIZ to PERM: the facts take them from
// here, and so does every program record made, without a look-up.
inline constexpr int kSectionCapacities[] = {10, 150, 150, 150, 150, 150, 150};
constexpr int SectionCapacity(ProgramField section)
{
    return kSectionCapacities[static_cast<int>(section) - kProgramSingleCount];
}

const FieldFacts& Facts(AuthorField field);
const FieldFacts& Facts(ProgramField field);
// In file order.
const QList<FieldFacts>& AuthorFieldFacts();
const QList<FieldFacts>& ProgramFieldFacts();

// The field a name of the file stands for, in any letter case; a section's
// own name finds the section, not its lines.
std::optional<AuthorField> FindAuthorField(QStringView name);
std::optional<ProgramField> FindProgramField(QStringView name);

// A section line's name: the section's name and the line's number, written
// in decimal without leading zeros (FIDDIZ1 ... FIDDIZ10, LONG1 ...).
struct SectionLineName
{
    ProgramField section;
    int line; // from 1 to the section's capacity; 0 when the name holds no such line
};
// Whether a name of the file, in any letter case, is a section's line: it
// begins with a section's name. The rest is read as a whole number; a line
// outside the section is line 0.
std::optional<SectionLineName> ParseSectionLineName(QStringView name);
QString FormatSectionLineName(ProgramField section, int line);

// The words a user looks for: "Revision Date", "File_id.Diz, line 6".
QString UserLabel(AuthorField field);
QString UserLabel(ProgramField field);
QString UserLabel(const SectionLineName& line);

inline const QString& NameOf(AuthorField field)
{
    return Facts(field).name;
}
inline const QString& NameOf(ProgramField field)
{
    return Facts(field).name;
}

// Where a field of either file, named as the file names it (SHORTDESC,
// FIDDIZ6, EMAIL), stands on its screen, in the words the screen shows:
// "File_id.Diz, line 6", "Short Description, General tab", "Revision Date".
// Empty for a name that is no field's.
QString ScreenWordsFor(const QString& fieldName);
// The same without the tab: the words of the box alone, as a sentence
// about it begins ("Program Version", "File_id.Diz", "File_id.Diz, line 6").
QString ScreenLabelFor(const QString& fieldName);
// The file's name of a field with those words, as a report on the command
// line gives it: "FIDDIZ6 (File_id.Diz tab, line 6)", "MAINTDATE (Revision
// Date)". The name alone when it is no field's.
QString NameWithScreenWords(const QString& fieldName);

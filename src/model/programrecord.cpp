/*
 * Ties members of ProgramRecord to their names, controls and other facts, and uses those ties to
 * put a record back to its starting state. Each table is built on its first call and then shared
 * by reference for the rest of the run. An entry holds a pointer to member, not a value, so one
 * table serves any record through record.*entry.field. Reset walks all six tables and sets by hand
 * the members that none of them lists.
 */
#include "model/programrecord.h"

#include "namevalue/valueforms.h"

using namespace Qt::StringLiterals;

namespace {
using R = ProgramRecord;
using F = ProgramField;

// The field and the member are passed separately and nothing compares them: F::ZIP1 beside
// &R::ZIP2 would compile and tie the wrong text to the name.
ProgramTextField TextEntry(F field, QString R::*member)
{
    const FieldFacts& f = Facts(field);
    return {f.name, f.width, member, f.control, f.label};
}

// Entry cannot be deduced, so the caller names it. It must be a struct whose members are name,
// field and control in that order, since the braces fill it by position.
template <typename Entry, typename Member> Entry Plain(F field, Member member)
{
    return {Facts(field).name, member, Facts(field).control};
}

ProgramSectionField SectionEntry(F field, LineSection R::*member, QString formatButton)
{
    const FieldFacts& f = Facts(field);
    // Filled by position, so this must follow the declaration order in ProgramSectionField; width
    // and maxTyped are both int there and easy to swap.
    return {f.name, member, f.control, f.tab, f.width, f.maxTyped, std::move(formatButton)};
}
} // namespace

const QList<ProgramTextField>& ProgramTextFields()
{
    static const QList<ProgramTextField> fields = {
        TextEntry(F::SHORTDESC, &R::SHORTDESC), TextEntry(F::MEDDESC, &R::MEDDESC),
        TextEntry(F::VERSION, &R::VERSION),     TextEntry(F::ZIP1, &R::ZIP1),
        TextEntry(F::ZIP2, &R::ZIP2),           TextEntry(F::ZIP3, &R::ZIP3),
        TextEntry(F::ZIP4, &R::ZIP4),           TextEntry(F::ZIP5, &R::ZIP5),
        TextEntry(F::ZIP6, &R::ZIP6),           TextEntry(F::VEND1, &R::VEND1),
        TextEntry(F::VEND2, &R::VEND2),         TextEntry(F::VEND3, &R::VEND3),
        TextEntry(F::VEND4, &R::VEND4),         TextEntry(F::VEND5, &R::VEND5),
        TextEntry(F::VEND6, &R::VEND6),         TextEntry(F::SCREEN, &R::SCREEN),
        TextEntry(F::TEXTENV, &R::TEXTENV),
    };
    return fields;
}

const QList<ProgramNumberField>& ProgramSizeFields()
{
    static const QList<ProgramNumberField> fields = {
        Plain<ProgramNumberField>(F::SIZE1, &R::SIZE1),
        Plain<ProgramNumberField>(F::SIZE2, &R::SIZE2),
        Plain<ProgramNumberField>(F::SIZE3, &R::SIZE3),
        Plain<ProgramNumberField>(F::SIZE4, &R::SIZE4),
        Plain<ProgramNumberField>(F::SIZE5, &R::SIZE5),
        Plain<ProgramNumberField>(F::SIZE6, &R::SIZE6),
        Plain<ProgramNumberField>(F::SSIZE, &R::SSIZE),
        Plain<ProgramNumberField>(F::MEMSIZE, &R::MEMSIZE),
        Plain<ProgramNumberField>(F::HDSIZE, &R::HDSIZE),
    };
    return fields;
}

const QList<ProgramFlagField>& ProgramEnvFields()
{
    static const QList<ProgramFlagField> fields = {
        Plain<ProgramFlagField>(F::ENVDOS, &R::ENVDOS),
        Plain<ProgramFlagField>(F::ENVWIN, &R::ENVWIN),
        Plain<ProgramFlagField>(F::ENVWIN95, &R::ENVWIN95),
        Plain<ProgramFlagField>(F::ENVOS2, &R::ENVOS2),
        Plain<ProgramFlagField>(F::ENVOTHER, &R::ENVOTHER),
    };
    return fields;
}

const QList<ProgramDateField>& ProgramDateFields()
{
    static const QList<ProgramDateField> fields = {
        Plain<ProgramDateField>(F::ORIGDATE, &R::ORIGDATE),
        Plain<ProgramDateField>(F::CURDATE, &R::CURDATE),
    };
    return fields;
}

const QList<ProgramClassField>& ProgramClassFields()
{
    static const QList<ProgramClassField> fields = {
        Plain<ProgramClassField>(F::CLASS1, &R::CLASS1),
        Plain<ProgramClassField>(F::CLASS2, &R::CLASS2),
        Plain<ProgramClassField>(F::CLASS3, &R::CLASS3),
        Plain<ProgramClassField>(F::CLASS4, &R::CLASS4),
    };
    return fields;
}

const QList<ProgramSectionField>& ProgramSections()
{
    // The order matters here beyond display: the lookup by ProgramField below uses an entry's
    // position as its index.
    static const QList<ProgramSectionField> fields = {
        SectionEntry(F::FIDDIZ, &R::FIDDIZ, u"cmdFIDFmt"_s),
        SectionEntry(F::LONG, &R::LONG, u"cmdLDFmt"_s),
        SectionEntry(F::KEYW, &R::KEYW, u"cmdKWFmt"_s),
        SectionEntry(F::REG, &R::REG, u"cmdRegFmt"_s),
        SectionEntry(F::INST, &R::INST, u"cmdInsFmt"_s),
        SectionEntry(F::VINST, &R::VINST, u"cmdVIFmt"_s),
        SectionEntry(F::PERM, &R::PERM, u"cmdPerFmt"_s),
    };
    return fields;
}

// Subtracting the count of single-line fields turns the enumerator into an index: FIDDIZ gives 0,
// LONG 1 and PERM 6. Only section fields may be passed.
const ProgramSectionField& SectionEntry(ProgramField section)
{
    // The sections come in the same order as the facts, after the single lines.
    const int i = static_cast<int>(section) - kProgramSingleCount;
    Q_ASSERT(i >= 0 && i < ProgramSections().size());
    return ProgramSections()[i];
}

// Also run by the constructor. A new member needs a table entry or a line here, or a reused record
// keeps the previous program's value.
void ProgramRecord::Reset(qint16 classLevel, qint32 authorNumber)
{
    PLINK = authorNumber;
    CLASSLEVEL = classLevel;
    PROGRAM = QString(kProgramNameWidth, u' ');
    MAINTTYPE = QStringLiteral("A");
    MAINTDATE = NoDate();
    MAINTCOMMENT = QString(kMaintCommentWidth, u' ');
    for (const ProgramDateField& f : ProgramDateFields())
        this->*f.field = NoDate();
    for (const ProgramTextField& f : ProgramTextFields())
        this->*f.field = QString(f.width, u' ');
    for (const ProgramNumberField& f : ProgramSizeFields())
        this->*f.field = 0;
    for (const ProgramFlagField& f : ProgramEnvFields())
        this->*f.field = kFalse;
    // A flag outside ProgramEnvFields, so the loop above does not reach it.
    HDREQ = kFalse;
    // Position 0 is the first class in the list, not a mark for no class.
    for (const ProgramClassField& f : ProgramClassFields())
        this->*f.field = 0;
    // The parentheses are needed because a call binds tighter than ->*.
    for (const ProgramSectionField& f : ProgramSections())
        (this->*f.field).Reset();
}

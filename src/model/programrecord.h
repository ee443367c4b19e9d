#pragma once

#include "model/fields.h"
#include "model/fieldtable.h"
#include "model/linesection.h"

#include <QDate>
#include <QList>
#include <QString>

// The program being edited, named after the program description file's
// fields. Text fields hold exactly their width, padded with blanks; flags
// hold -1 or 0; 1 January 1970 stands for no date; CLASS1 to CLASS4 hold
// positions in the class list, counted from 0.
struct ProgramRecord
{
    qint32 PLINK = 0;
    qint16 CLASSLEVEL = 1;
    QString PROGRAM, MAINTTYPE;
    QDate MAINTDATE;
    QString MAINTCOMMENT, SHORTDESC, MEDDESC, VERSION;
    QDate ORIGDATE, CURDATE;
    QString ZIP1, ZIP2, ZIP3, ZIP4, ZIP5, ZIP6;
    QString VEND1, VEND2, VEND3, VEND4, VEND5, VEND6;
    QString SCREEN;
    float SIZE1 = 0, SIZE2 = 0, SIZE3 = 0, SIZE4 = 0, SIZE5 = 0, SIZE6 = 0, SSIZE = 0;
    QString TEXTENV;
    qint16 ENVDOS = 0, ENVWIN = 0, ENVWIN95 = 0, ENVOS2 = 0, ENVOTHER = 0;
    qint16 CLASS1 = 0, CLASS2 = 0, CLASS3 = 0, CLASS4 = 0;
    float MEMSIZE = 0;
    qint16 HDREQ = 0;
    float HDSIZE = 0;
    LineSection FIDDIZ{SectionCapacity(ProgramField::FIDDIZ)},
        LONG{SectionCapacity(ProgramField::LONG)}, KEYW{SectionCapacity(ProgramField::KEYW)},
        REG{SectionCapacity(ProgramField::REG)}, INST{SectionCapacity(ProgramField::INST)},
        VINST{SectionCapacity(ProgramField::VINST)}, PERM{SectionCapacity(ProgramField::PERM)};

    ProgramRecord() { Reset(1, 0); }

    // Every field at its starting value: the author's number, the class
    // level in force, blank texts, revision type "A", no dates, zeros, false
    // flags, class position 0 and empty sections.
    void Reset(qint16 classLevel, qint32 authorNumber);
};

// Fixed-width text fields shown in a text box of their own (not PROGRAM,
// MAINTTYPE or MAINTCOMMENT, which the revision area handles).
struct ProgramTextField
{
    QString name;
    int width;
    QString ProgramRecord::*field;
    QString control;
    QString caption; // the words a message uses for the field
};

struct ProgramNumberField
{
    QString name;
    float ProgramRecord::*field;
    QString control;
};

struct ProgramFlagField
{
    QString name;
    qint16 ProgramRecord::*field;
    QString control;
};

struct ProgramDateField
{
    QString name;
    QDate ProgramRecord::*field;
    QString control;
};

struct ProgramClassField
{
    QString name;
    qint16 ProgramRecord::*field;
    QString control;
};

struct ProgramSectionField
{
    QString name; // also the prefix of its lines: FIDDIZ1, FIDDIZ2, ...
    LineSection ProgramRecord::*field;
    QString control;
    QString tab;          // the caption of the tab that holds its box
    int width;            // longest line the box's text is cut into
    int maxTyped;         // characters the user may type into the box
    QString formatButton; // the control name of the box's Format button
};

// In file order within each kind.
const QList<ProgramTextField>& ProgramTextFields();   // SHORTDESC ... TEXTENV
const QList<ProgramNumberField>& ProgramSizeFields(); // SIZE1-6, SSIZE, MEMSIZE, HDSIZE
const QList<ProgramFlagField>& ProgramEnvFields();    // ENVDOS ... ENVOTHER
const QList<ProgramDateField>& ProgramDateFields();   // ORIGDATE, CURDATE
const QList<ProgramClassField>& ProgramClassFields(); // CLASS1 ... CLASS4
const QList<ProgramSectionField>& ProgramSections();  // FIDDIZ, LONG, ... PERM
// The entry of ProgramSections() for a section.
const ProgramSectionField& SectionEntry(ProgramField section);

// The widths of the two text fields of the revision area.
inline const int kProgramNameWidth = Facts(ProgramField::PROGRAM).width;
inline const int kMaintCommentWidth = Facts(ProgramField::MAINTCOMMENT).width;

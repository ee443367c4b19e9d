#pragma once

#include "model/authorrecord.h"
#include "model/programrecord.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class ClassTable;

// A PAD file taken in as a program description: what maps goes into the
// program record (name, version, release date and type, descriptions
// wrapped into their sections, keywords, category to class, operating
// systems to environments, size, requirements), the company into an author
// record, and the file itself is kept whole as the program's PAD file, so
// that the facts a program file cannot hold stay with it. Every value that
// had to be cut or could not be mapped is noted.
struct PadImport
{
    bool ok = false;
    QString error; // why the file was not taken, when ok is false
    QString name;  // the program's name, also NAME.qmb's and NAME.xml's
    ProgramRecord program;
    AuthorRecord author; // from Company_Info, LINK 0
    QStringList notes;   // one line for each value cut, made or not mapped
};

// fileName is the PAD file's own name, whose stem names the program when it
// is a valid program name; otherwise Program_Name does, made one.
PadImport ParsePadImport(const QByteArray& xml, const QString& fileName, const ClassTable& classes,
                         qint32 authorNumber);

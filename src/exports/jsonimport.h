#pragma once

#include "model/authorrecord.h"
#include "model/programrecord.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

class ClassTable;

// Reads what the JSON export writes: one object or an array of them. An
// object with a PROGRAM member is a program file, one with LINK the author
// file. Members left out keep the values of a new record (a program's PLINK
// the given author number); a member the file does not have, a value of the
// wrong kind or too long for its field is an error naming the object and the
// member. Class captions are for people: the code decides.
struct ImportedFile
{
    bool isAuthor = false;
    AuthorRecord author;
    ProgramRecord program;
};

struct JsonImport
{
    QList<ImportedFile> files;
    QStringList errors;
};

JsonImport ParseImportJson(const QByteArray& json, const ClassTable& classes, qint32 authorNumber);

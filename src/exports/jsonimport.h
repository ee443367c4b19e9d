#pragma once

#include "model/authorrecord.h"
#include "model/programrecord.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <functional>

class ClassTable;
class QIODevice;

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

// The largest object taken: the JSON of the largest file cfm reads, each of
// its bytes written as a \u escape, with room for the names around them.
// The whole input has no limit of its own: it is read object by object.
inline constexpr qint64 kMaxImportObjectBytes = 7 * 16 * 1024 * 1024;

// Reads the objects of json from device one at a time and hands each file
// to take, or adds the reasons it cannot be one to errors. Two objects for
// one file are an error. False when the text itself is not such JSON (said
// in errors too).
bool ReadImportJson(QIODevice& device, const ClassTable& classes, qint32 authorNumber,
                    const std::function<void(ImportedFile&)>& take, QStringList& errors);

// The same for a whole text at once.
JsonImport ParseImportJson(const QByteArray& json, const ClassTable& classes, qint32 authorNumber);

#pragma once

#include <QByteArray>
#include <QList>

class ClassTable;
struct AuthorRecord;
struct ProgramRecord;

// The data files as JSON for scripts: one object per file, its members named
// by the file's own field names in the file's order. Texts are as the record
// holds them, blanks in front included, without the blanks that pad them to
// their width (an import pads them again); section lines are whole, blanks
// around them included; dates are "YYYY-MM-DD" or null for no date;
// flags true or false; sizes numbers; classes {"code": "200", "caption":
// "200 Accounting/Financial"}; sections arrays of their lines.

// One object, indented by indent levels of two blanks, without a line end
// after its closing brace.
QByteArray AuthorJson(const AuthorRecord& author, int indent = 0);
QByteArray ProgramJson(const ProgramRecord& program, const ClassTable& classes, int indent = 0);

// What `cfm export --format=json` prints for its files: the one object, or
// an array of them for several, with a line end after the last character.
QByteArray JsonDocument(const QList<QByteArray>& objects);

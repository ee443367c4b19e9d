#pragma once

#include <QString>

class ClassTable;
class Messenger;
struct FormValues;
struct ProgramRecord;
struct Session;

// Fills the program record and the program screen from the program's file,
// or prepares both for a new program of that name. Starts from the reset of
// the program screen, so nothing of an earlier program survives. Settles
// ProgramState: 0 for a blank name, 1 for a name without a readable file, 2
// once the file was read. The drop-down keeps the name as passed, so that
// the next Update writes the file that was read. The name is taken by value:
// callers pass the record's PROGRAM or the drop-down's text, both of which
// the reset empties before the name is used.
void LoadProgram(QString name, Session& session, FormValues& screen, Messenger& messenger);

// Acts on one line of a program file whose name is already trimmed and
// upper-cased (FieldKey): a section line, a single field, or the message for
// a line that is neither. Class lines select the screen's class lists.
void ApplyProgramLine(const QString& key, const QString& value, ProgramRecord& record,
                      FormValues& screen, const ClassTable& classes, Messenger& messenger);

// Each section's lines 1 to count, joined by CR LF, as its box shows them.
QString SectionBoxText(const struct LineSection& section);

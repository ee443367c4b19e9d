#pragma once

#include <QString>

class ClassTable;
class Messenger;
struct PlannedSave;
struct ProgramRecord;
struct Session;

// The program description file's text: the 44 single lines, then the lines
// of the seven sections, CR LF after each.
QString ProgramFileText(const ProgramRecord& record, const ClassTable& classes);

// The checks and questions of SaveProgram, and the file and bytes it would
// write; nothing is written. False, with the message shown, when it would
// refuse or a question was answered No.
bool PlanProgramSave(const Session& session, Messenger& messenger, PlannedSave& plan);

// Writes the program record to NAME.qmb after checking ProgramState: 0 is
// refused, a new name is confirmed first, and replacing a file that was not
// read into the record is confirmed too, and so is replacing the file that
// was read once another program has changed it. Refuses names that are no
// safe file name or the author file's, and values the code page cannot hold;
// asks before dropping lines that do not fit a section. True only when the
// whole file was written.
bool SaveProgram(Session& session, Messenger& messenger);

inline const QString kNotEstablishedMessage =
    QStringLiteral("cannot.  Program not read, or name not established");
// The refusal of a program named after the author file, the name as typed.
inline QString AuthorNameRefusal(const QString& name)
{
    return QStringLiteral("cannot.  \"%1\" is the name of the author file").arg(name);
}
inline const QString kNewProgramQuestion =
    QStringLiteral("About to add New Program Description File. Continue? ");

#pragma once

#include <QString>

class Messenger;
struct FormValues;
struct Session;

// Fills the program record and the program screen from the program's file,
// or prepares both for a new program of that name. Starts from the reset of
// the program screen, so nothing of an earlier program survives. Settles
// ProgramState: 0 for a blank name, 1 for a name without a readable file, 2
// once the file was read. The drop-down keeps the name as passed, so that
// the next Update writes the file that was read. The name is taken by value:
// callers pass the record's PROGRAM or the drop-down's text, both of which
// the reset empties before the name is used. What the reading says about
// the file's lines is shown, the first few messages of it.
void LoadProgram(QString name, Session& session, FormValues& screen, Messenger& messenger);

#pragma once

#include "model/programcontrols.h"

#include <QString>
#include <QStringList>

struct FormValues;
struct Session;

// Empties the program record and the program screen, sets ProgramState to 0,
// shows the author, and fills the program drop-down with the programs
// described in the session's directory (the first one as its text). The
// directory is read again only when it changed since the session last read
// it.
void ResetProgramScreen(Session& session, FormValues& screen);

// The author's number (five characters, right-aligned) and the author's
// name and company, cut to 40 characters, on the program screen.
void ShowProgramAuthor(const Session& session, FormValues& screen);

// The program names of the .qmb files in directory, in the directory's
// order: each file name without its extension, in capitals, trimmed of
// blanks; the author file is never listed.
QStringList ProgramList(const QString& directory);

// The author's name as the program screen shows it.
QString AuthorDisplayName(const QString& firstName, const QString& lastName,
                          const QString& company);

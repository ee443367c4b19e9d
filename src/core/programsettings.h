#pragma once

#include <QString>

// The program's one settings file, ~/.config/cfm/cfm.conf ($XDG_CONFIG_HOME
// when set). Every QSettings of the program is made with the default
// constructor, which finds the file through the names set here.

// Sets the application and organisation names. Every run sets them first,
// the windows and the commands alike.
void SetProgramNames();

// The largest settings file read: far more than the few choices it holds.
inline constexpr long long kMaxSettingsBytes = 1024 * 1024;

// Looks at the settings files (this one and the earlier version's) before
// anything reads them, the way data files are opened: without blocking, and
// only as a regular file of at most kMaxSettingsBytes. When one is anything
// else (a named pipe in its place would hang the program), no settings file
// is read or written in this run: the choices start from their defaults and
// are kept, for this run only, in a folder of its own that goes with it, so
// that the file in the way is left as it is. Gives what to tell the user,
// once; empty when all is well. Needs the names set; call it before any
// QSettings is made.
QString GuardSettingsFiles();

// Earlier versions kept the folder used last in cfm/cfm.ini beside the
// settings file. Its values are copied into the settings file where that
// holds none of its own, and the old file is removed once they are safely
// written, so that it is read only once and no choice is lost. Needs the
// names set, and does nothing when GuardSettingsFiles found a problem.
void TakeOverOldSettings();

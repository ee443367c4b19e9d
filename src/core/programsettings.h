#pragma once

// The program's one settings file, ~/.config/cfm/cfm.conf ($XDG_CONFIG_HOME
// when set). Every QSettings of the program is made with the default
// constructor, which finds the file through the names set here.

// Sets the application and organisation names. Every run sets them first,
// the windows and the commands alike.
void SetProgramNames();

// Earlier versions kept the folder used last in cfm/cfm.ini beside the
// settings file. Its values are copied into the settings file where that
// holds none of its own, and the old file is removed once they are safely
// written, so that it is read only once and no choice is lost. Needs the
// names set.
void TakeOverOldSettings();

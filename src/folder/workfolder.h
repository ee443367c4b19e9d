#pragma once

#include <QString>

// The folder that holds the author file and the program files: the one a
// start names, the one remembered from the last run, and how it is shown.

// The cfm folder inside the user's documents folder, where a first start
// from the desktop works. Not created here.
QString DefaultWorkFolder();

// The folder used last time, as remembered in the user's settings (the XDG
// config location); empty when none was remembered yet.
QString RememberedWorkFolder();

// Remembers the folder for the next --last-folder start. False when the
// settings could not be written.
bool RememberWorkFolder(const QString& folder);

// The folder as a person reads it: native separators, the home folder as
// "~" and a folder inside it as "~/...".
QString ShownFolder(const QString& folder);

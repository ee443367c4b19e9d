#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// How a start of the program's windows was asked to go: the command line
// read and the folder found (or made, the first time). All of it before any
// window exists, so that a wrong argument ends the run with a message only.
struct StartRequest
{
    enum class Action {
        Run,   // open the windows, working in folder
        Print, // --help or --version: print output on stdout, exit 0
        Fail   // print error on stderr, exit 1
    };
    Action action = Action::Fail;
    QString folder; // Run: the absolute folder
    QString notice; // Run: what the user should be told once the menu is up
    QString output; // Print
    QString error;  // Fail
};

// A command that cfm runs instead of its windows (cfm check ...), as --help
// lists it.
struct StartCommand
{
    QString name;
    QString summary; // one line
};

// arguments start with the program's own name, as argv does. The options of
// Qt's own (-platform NAME, -style NAME, -reverse, ...) are let through for
// the application object to take. commands are listed by --help, and named
// when a word given as the folder is neither one of them nor a folder.
StartRequest PrepareStart(const QStringList& arguments, const QList<StartCommand>& commands = {});
// Remembers the folder of a run for the next --last-folder start; nothing for
// a start that prints or fails. Writing the settings file waits on the disk,
// so the program does it once its menu is up.
void RememberStart(const StartRequest& request);

#pragma once

#include <QStringList>

// The commands cfm runs without a window: `cfm NAME ARGUMENTS...`.
struct Command
{
    const char* name;
    int (*run)(const QStringList& arguments); // the arguments after the name
};

const QList<Command>& Commands();

// The command named by the first argument; nullptr when it names none, and
// the program opens its window.
const Command* FindCommand(int argc, char** argv);

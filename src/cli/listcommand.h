#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

struct ProgramRow;

// cfm list [--format=text|json] [DIR]

struct ListRun
{
    int exitCode = 0;
    QByteArray out; // the list
    QString err;    // the tool's own errors
};

// The list as text: a heading line, then one line per program, each column
// as wide as its widest cell, two blanks apart.
QString ListText(const QList<ProgramRow>& rows);
// A JSON array with one object per program: "file", and a key per column.
QByteArray ListJson(const QList<ProgramRow>& rows);

// Runs the command with the arguments after "list"; a relative DIR and the
// folder listed without one are taken from the current directory.
ListRun RunList(const QStringList& args);

// The command's entry: RunList, the list on stdout, errors on stderr.
int ListCommand(const QStringList& args);

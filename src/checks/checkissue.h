#pragma once

#include "model/problems.h"

#include <QList>
#include <QString>
#include <QStringList>

// One problem that a check found in an author or program description: which
// rule, how grave, where, and what to do about it.

struct CheckIssue
{
    Problem problem = Problem::Unreadable;
    QString tag; // the rule's name, such as fiddiz-line-too-long
    Severity severity = Severity::Error;
    int line = 0;        // the line of the file, counted from 1; 0 when there is none
    QString field;       // the file's name of the field or line, such as FIDDIZ4; may be empty
    QString message;     // one line, with the numbers in it
    QString explanation; // the rule's paragraph: why it matters and how to fix it
    // A spelling info's word and the dictionary's suggestions; empty for
    // every other rule.
    QString word;
    QStringList suggestions;
};

qsizetype CountOf(const QList<CheckIssue>& issues, Severity severity);
bool HasErrors(const QList<CheckIssue>& issues);

// Passed: no error, and with strict no warning either. Info never fails.
bool Passes(const QList<CheckIssue>& issues, bool strict);

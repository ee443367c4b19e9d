#pragma once

#include "checks/checkissue.h"

#include <QList>
#include <QString>

// The rule set: every tag a check can report, with its severity and the
// paragraph that explains it. The window and the command line both read it.
struct CheckRule
{
    QString tag;
    Severity severity;
    QString explanation;
};

// Every rule, program rules first, then author rules, then the file rules.
const QList<CheckRule>& CheckRules();

// The rule of a tag; nullptr for a tag that is not in the set.
const CheckRule* FindCheckRule(const QString& tag);

// An issue of the rule tag, its severity and explanation taken from the set.
CheckIssue MakeIssue(const QString& tag, const QString& field, const QString& message,
                     int line = 0);

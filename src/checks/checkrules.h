#pragma once

#include "checks/checkissue.h"
#include "model/problems.h"

#include <QList>
#include <QString>
#include <QStringList>

// The rule set is the problem model: every tag a check can report, with its
// severity and the paragraph that explains it.
using CheckRule = ProblemFacts;

// Every problem, in the order of the model.
const QList<CheckRule>& CheckRules();

// The facts of a tag; nullptr for a tag that is not in the model.
const CheckRule* FindCheckRule(const QString& tag);

// An issue of the problem with the message given whole.
CheckIssue MakeIssue(Problem problem, const QString& field, const QString& message, int line = 0);
// An issue of the problem with its pattern filled by the arguments.
CheckIssue ReportIssue(Problem problem, const QString& field, int line,
                       const QStringList& arguments);

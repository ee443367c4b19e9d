#pragma once

#include "checks/filechecks.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The report of a check over files, as text for people and as JSON for
// scripts. Both end with the totals.

struct CheckTotals
{
    qsizetype files = 0, errors = 0, warnings = 0, infos = 0;
    bool passed = true;   // every file passed
    bool readable = true; // every file could be read
};
CheckTotals TotalsOf(const QList<FileCheck>& checks, bool strict);

// One line per issue, "E: MYPROG.qmb:57: tag message" (the line "~" when
// there is none), each followed by its explanation when explain is set, and
// the summary line "✔ 3 files checked: 0 errors, 2 warnings, 1 info" (✘
// when the check failed).
QString TextReport(const QList<FileCheck>& checks, bool strict, bool explain);

// {"files": [{"file", "passed", "issues": [{"tag", "severity", "line",
// "field", "message", "explanation"}]}], "totals": {...}, "passed"}; a
// missing line or field is null. A spelling info adds "word" and
// "suggestions".
QByteArray JsonReport(const QList<FileCheck>& checks, bool strict);

#pragma once

#include "checks/filechecks.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The report of a check over files, as text for people and as JSON for
// scripts. Both end with the totals, which count every problem, those the
// report does not list one by one included.

struct CheckTotals
{
    qsizetype files = 0, errors = 0, warnings = 0, infos = 0;
    bool passed = true;   // every file passed
    bool readable = true; // every file could be read
};
CheckTotals TotalsOf(const QList<FileCheck>& checks, bool strict);

enum class ReportForm { Text, Json };

// Writes the report file by file, so that a check of many files holds one
// file's problems at a time: Begin, then File for each file, then End.
//
// Text: one line per issue, "E: MYPROG.qmb:57: tag message" (the line "~"
// when there is none), each followed by its explanation when explain is set;
// after a file's issues one line "N more TAG problems in FILE not shown" per
// tag past its limit; at the end the summary line "✔ 3 files checked: 0
// errors, 2 warnings, 1 info" (✘ when the check failed).
//
// JSON: {"files": [{"file", "passed", "issues": [{"tag", "severity", "line",
// "field", "message", "explanation"}]}], "passed", "totals": {...}}; a
// missing line or field is null. A spelling info adds "word" and
// "suggestions"; a file with problems past their limit adds "not_shown":
// [{"tag", "severity", "count"}].
class ReportWriter
{
public:
    ReportWriter(ReportForm form, bool strict, bool explain = false)
        : form_(form), strict_(strict), explain_(explain)
    {}

    QByteArray Begin() const;
    QByteArray File(const FileCheck& check);
    QByteArray End() const;
    const CheckTotals& Totals() const { return totals_; }

private:
    ReportForm form_;
    bool strict_;
    bool explain_;
    CheckTotals totals_;
};

// The whole report of checks at once.
QString TextReport(const QList<FileCheck>& checks, bool strict, bool explain);
QByteArray JsonReport(const QList<FileCheck>& checks, bool strict);

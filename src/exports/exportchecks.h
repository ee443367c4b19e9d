#pragma once

#include "checks/checkissue.h"
#include "exports/exportformat.h"

#include <QList>

// The check rules run before an export: their errors that make the result
// wrong for its format become errors of the export (which --force, or Yes in
// the window, writes anyway); the others are left to cfm check.

// The tags whose errors matter for the format.
bool MattersFor(ExportFormat format, const QString& tag);

// The issues that matter go in front of the exporter's own problems. An
// exporter's problem of the same tag and message stands for the issue, with
// the exporter's severity, so nothing is said twice.
void AddCheckIssues(ExportFormat format, const QList<CheckIssue>& issues, ExportResult& result);

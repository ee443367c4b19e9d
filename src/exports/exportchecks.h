#pragma once

#include "checks/checkissue.h"
#include "exports/exportformat.h"

#include <QHash>
#include <QList>

#include <optional>

// The checks run before an export: the problems that matter for its target
// stand with the exporter's own, and their errors make the export refuse
// (--force, or Yes in the window, writes it anyway unless the target cannot
// be made at all).

// The target an export format is made for; none for JSON, which holds the
// file as it is, faults and all.
std::optional<Target> TargetOf(ExportFormat format);

// Whether a problem of the tag matters for the format.
bool MattersFor(ExportFormat format, const QString& tag);

// The issues that matter for the format go in front of the exporter's own
// problems. An issue the exporter found itself (the same problem of the same
// field) is said once.
void AddCheckIssues(ExportFormat format, const QList<CheckIssue>& issues, ExportResult& result);

// The problems of an export as issues of a check for its target: what
// `cfm check --for` and the Check window's For: choice report, so that an
// export refuses exactly what they report as errors. The line of each comes
// from lines, by its field's name; 0 where there is none.
QList<CheckIssue> TargetIssues(const ExportResult& result, const QHash<QString, int>& lines = {});

/*
 * Counts the issues of one severity in a single scan and bases the pass verdict on that count, so
 * an empty list passes even with strict.
 */
#include "checks/checkissue.h"

#include <algorithm>

qsizetype CountOf(const QList<CheckIssue>& issues, Severity severity)
{
    return std::count_if(issues.begin(), issues.end(),
                         [severity](const CheckIssue& i) { return i.severity == severity; });
}

bool HasErrors(const QList<CheckIssue>& issues)
{
    return CountOf(issues, Severity::Error) > 0;
}

bool Passes(const QList<CheckIssue>& issues, bool strict)
{
    return !HasErrors(issues) && !(strict && CountOf(issues, Severity::Warning) > 0);
}

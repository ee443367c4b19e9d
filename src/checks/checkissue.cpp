#include "checks/checkissue.h"

#include <algorithm>

QString SeverityLetter(Severity severity)
{
    switch (severity) {
    case Severity::Error:
        return QStringLiteral("E");
    case Severity::Warning:
        return QStringLiteral("W");
    case Severity::Info:
        break;
    }
    return QStringLiteral("I");
}

QString SeverityName(Severity severity)
{
    switch (severity) {
    case Severity::Error:
        return QStringLiteral("error");
    case Severity::Warning:
        return QStringLiteral("warning");
    case Severity::Info:
        break;
    }
    return QStringLiteral("info");
}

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

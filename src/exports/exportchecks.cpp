/*
 * Merges the findings of the checks with the problems of an export, and turns the merged problems
 * back into check issues. TargetOf decides what counts: a format without a target takes in no
 * issues, and no tag matters for it.
 */
#include "exports/exportchecks.h"

#include "checks/checkrules.h"

std::optional<Target> TargetOf(ExportFormat format)
{
    switch (format) {
    case ExportFormat::Diz:
        return Target::Diz;
    case ExportFormat::Pad:
        return Target::Pad;
    case ExportFormat::Json:
        break;
    }
    return std::nullopt;
}

bool MattersFor(ExportFormat format, const QString& tag)
{
    const std::optional<Target> target = TargetOf(format);
    const std::optional<Problem> problem = FindProblem(tag);
    return target && problem && Facts(*problem).MattersFor(*target);
}

void AddCheckIssues(ExportFormat format, const QList<CheckIssue>& issues, ExportResult& result)
{
    const std::optional<Target> target = TargetOf(format);
    if (!target)
        return;
    // Collected apart, so that the issues keep their own order in front and are compared only with
    // the problems already in result. The same problem in another field is kept, and so are
    // repeats within issues.
    QList<ExportProblem> found;
    for (const CheckIssue& issue : issues) {
        if (!Facts(issue.problem).MattersFor(*target))
            continue;
        bool said = false;
        for (const ExportProblem& p : result.problems)
            said = said || (p.problem == issue.problem && p.field == issue.field);
        if (!said)
            found.append({ExportResult::EffectOn(issue.problem, *target), issue.tag, issue.message,
                          issue.problem, issue.field});
    }
    result.problems = found + result.problems;
}

QList<CheckIssue> TargetIssues(const ExportResult& result, const QHash<QString, int>& lines)
{
    QList<CheckIssue> issues;
    for (const ExportProblem& p : result.problems)
        issues.append(MakeIssue(p.problem, p.field, p.message, lines.value(p.field, 0)));
    return issues;
}

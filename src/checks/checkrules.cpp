/*
 * Joins the problem model to the checks: a tag is resolved to its facts, and an issue takes its
 * tag, severity and explanation from them, so callers supply only problem, place and message.
 */
#include "checks/checkrules.h"

const QList<CheckRule>& CheckRules()
{
    return AllProblems();
}

const CheckRule* FindCheckRule(const QString& tag)
{
    const std::optional<Problem> problem = FindProblem(tag);
    return problem ? &Facts(*problem) : nullptr;
}

CheckIssue MakeIssue(Problem problem, const QString& field, const QString& message, int line)
{
    const ProblemFacts& f = Facts(problem);
    return CheckIssue{problem, f.tag, f.severity, line, field, message, f.explanation, {}, {}};
}

CheckIssue ReportIssue(Problem problem, const QString& field, int line,
                       const QStringList& arguments)
{
    return MakeIssue(problem, field, ProblemMessage(problem, arguments), line);
}

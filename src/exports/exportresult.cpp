/*
 * Joins a problem's severity letter, tag and message into one line, leaving out its field.
 */
#include "exports/exportresult.h"

QString ProblemLine(const ExportProblem& problem)
{
    const QString letter = problem.severity == ExportProblem::Severity::Warning
                               ? QStringLiteral("W")
                               : QStringLiteral("E");
    return letter + QStringLiteral(": ") + problem.tag + u' ' + problem.message;
}

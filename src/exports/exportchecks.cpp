#include "exports/exportchecks.h"

#include <QStringList>

bool MattersFor(ExportFormat format, const QString& tag)
{
    static const QStringList diz = {
        QStringLiteral("fiddiz-missing"),
        QStringLiteral("fiddiz-line-too-long"),
        QStringLiteral("fiddiz-too-many-lines"),
    };
    // What PAD describes must name the program, its author, a short
    // description, its archive and a category; a JSON export holds the file
    // as it is, faults and all.
    static const QStringList pad = {
        QStringLiteral("program-name-missing"),
        QStringLiteral("program-author-differs"),
        QStringLiteral("short-description-missing"),
        QStringLiteral("fiddiz-missing"),
        QStringLiteral("class-missing"),
        QStringLiteral("zip-missing"),
        QStringLiteral("author-name-missing"),
    };
    switch (format) {
    case ExportFormat::Diz:
        return diz.contains(tag);
    case ExportFormat::Pad:
        return pad.contains(tag);
    case ExportFormat::Json:
        return false;
    }
    return false;
}

void AddCheckIssues(ExportFormat format, const QList<CheckIssue>& issues, ExportResult& result)
{
    QList<ExportProblem> found;
    for (const CheckIssue& issue : issues) {
        if (issue.severity != Severity::Error || !MattersFor(format, issue.tag))
            continue;
        bool said = false;
        for (const ExportProblem& p : result.problems)
            said = said || (p.tag == issue.tag && p.message == issue.message);
        if (!said)
            found.append({ExportProblem::Severity::Error, issue.tag, issue.message});
    }
    result.problems = found + result.problems;
}

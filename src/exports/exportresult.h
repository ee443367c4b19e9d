#pragma once

#include "model/problems.h"
#include "namevalue/codepage.h"

#include <QByteArray>
#include <QList>
#include <QString>

// What an exporter hands back: the bytes of the result and what it found on
// the way, each a problem of the problem model. A problem's severity decides
// what it does to the export: a warning leaves the result usable; an error
// makes it wrong for its target, so it is written only when the user insists
// (--force); an error that blocks the target means no result can be made at
// all.
struct ExportProblem
{
    enum class Severity { Warning, Error, Refusal };
    Severity severity;
    QString tag;     // the problem's tag: pad-https-url
    QString message; // one line with the numbers in it
    Problem problem = Problem::Unreadable;
    QString field; // the file's name of the field or line it is about; may be empty
};

struct ExportResult
{
    // What the result is for; decides which errors block it.
    Target target = Target::Publisher;
    QByteArray bytes;
    QList<ExportProblem> problems;

    // What the problem does to an export for the target.
    static ExportProblem::Severity EffectOn(Problem problem, Target target)
    {
        const ProblemFacts& f = Facts(problem);
        if (f.severity != Severity::Error)
            return ExportProblem::Severity::Warning;
        return f.Blocks(target) ? ExportProblem::Severity::Refusal : ExportProblem::Severity::Error;
    }

    // Adds the problem with its message given whole.
    void Add(Problem problem, const QString& message, const QString& field = QString())
    {
        problems.append({EffectOn(problem, target), Facts(problem).tag, message, problem, field});
    }
    // Adds the problem with its pattern filled by the arguments.
    void Report(Problem problem, const QStringList& arguments, const QString& field = QString())
    {
        Add(problem, ProblemMessage(problem, arguments), field);
    }

    bool Has(ExportProblem::Severity severity) const
    {
        for (const ExportProblem& p : problems) {
            if (p.severity == severity)
                return true;
        }
        return false;
    }
    // True when the bytes may be written: nothing refused, and no error
    // unless the user forces it.
    bool Writable(bool force) const
    {
        return !Has(ExportProblem::Severity::Refusal) &&
               (force || !Has(ExportProblem::Severity::Error));
    }
};

// One problem as a line of text: "E: fiddiz-line-too-long FIDDIZ4 is 47
// characters, 45 fit" (W warning, E error, E refusal too).
QString ProblemLine(const ExportProblem& problem);

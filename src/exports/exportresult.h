#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// What an exporter hands back: the bytes of the result and what it found on
// the way. Warnings leave the result usable; an error makes it wrong for its
// format, so it is written only when the user insists (--force); a refusal
// means no result can be made at all.
struct ExportProblem
{
    enum class Severity { Warning, Error, Refusal };
    Severity severity;
    QString tag;     // a short name scripts can test: pad-https-url
    QString message; // one line with the numbers in it
};

struct ExportResult
{
    QByteArray bytes;
    QList<ExportProblem> problems;

    void Warn(const QString& tag, const QString& message)
    {
        problems.append({ExportProblem::Severity::Warning, tag, message});
    }
    void Error(const QString& tag, const QString& message)
    {
        problems.append({ExportProblem::Severity::Error, tag, message});
    }
    void Refuse(const QString& tag, const QString& message)
    {
        problems.append({ExportProblem::Severity::Refusal, tag, message});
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

// One problem as a line of text: "E: diz-line-too-long FIDDIZ4 is 47
// characters, 45 fit" (W warning, E error, E refusal too).
QString ProblemLine(const ExportProblem& problem);

// A character as a message names it: "€" (U+20AC), or only its number for a
// character that cannot be seen, such as a tab: U+0009.
QString CharacterName(char32_t character);

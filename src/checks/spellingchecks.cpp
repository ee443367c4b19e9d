/*
 * Walks a program file's text line by line, splits each line into name and value, and looks up the
 * words of the values that hold free text. Each misspelt word becomes an issue until the counter
 * stops showing them; the surplus goes into notShown at the end. With spelling off the result is
 * empty and notShown is untouched.
 */
#include "checks/spellingchecks.h"

#include "checks/checkrules.h"
#include "model/fields.h"
#include "model/programrecord.h"
#include "namevalue/datafile.h"
#include "namevalue/namevalueline.h"
#include "spelling/spellingservice.h"
#include "spelling/wordsplitter.h"

namespace {
// Whether the field of a line holds free text: a section line (LONG12) or
// one of the one-line texts.
bool IsFreeText(const QString& name)
{
    if (const std::optional<SectionLineName> line = ParseSectionLineName(name))
        return line->line > 0;
    const std::optional<ProgramField> field = FindProgramField(name);
    return field && Facts(*field).spellChecked;
}

QString Message(const QString& word, const QStringList& suggestions)
{
    if (suggestions.isEmpty())
        return QStringLiteral("\"%1\" is not in the dictionary; no suggestions").arg(word);
    return QStringLiteral("\"%1\" is not in the dictionary; perhaps %2")
        .arg(word, suggestions.join(QStringLiteral(", ")));
}
} // namespace

QList<CheckIssue> SpellingIssues(QStringView text, SpellingService& spelling,
                                 QList<NotShown>& notShown)
{
    QList<CheckIssue> issues;
    if (!spelling.IsOn())
        return issues;
    const ProblemFacts& facts = Facts(Problem::Spelling);
    TagCounter counter;
    QString name;
    QString value;
    int number = 0;
    ForEachLine(text, [&](QStringView line) {
        // Counted before any line is skipped, so the number stays the line's place in the file,
        // from 1.
        ++number;
        ReadNameValue(line, name, value);
        if (!IsFreeText(name))
            return;
        for (const WordSpan& span : CheckedWords(value)) {
            const QString word = value.sliced(span.start, span.length);
            // The order matters: only a misspelt word reaches the counter, and a word past the cap
            // is counted there but skips the suggestions below.
            if (!spelling.IsMisspelt(word) || !counter.Shown(facts.tag, facts.severity))
                continue;
            const QStringList suggestions = spelling.Suggestions(word);
            CheckIssue issue =
                MakeIssue(Problem::Spelling, name, Message(word, suggestions), number);
            issue.word = word;
            issue.suggestions = suggestions;
            issues.append(issue);
        }
    });
    AddNotShown(notShown, counter.NotShownCounts());
    return issues;
}

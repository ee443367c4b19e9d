#include "checks/spellingchecks.h"

#include "checks/checkrules.h"
#include "core/messenger.h"
#include "model/fields.h"
#include "model/programrecord.h"
#include "namevalue/namevalueline.h"
#include "spelling/spellingservice.h"
#include "spelling/wordsplitter.h"

namespace {
// The reader's messages are the file checks' business, not spelling's.
class QuietMessenger : public Messenger
{
public:
    void Show(const QString&) override {}
    bool AskYesNo(const QString&, Default) override { return false; }
};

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

QList<CheckIssue> SpellingIssues(const QStringList& lines, SpellingService& spelling)
{
    QList<CheckIssue> issues;
    if (!spelling.IsOn())
        return issues;
    QuietMessenger quiet;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString name;
        QString value;
        ReadNameValue(lines[i], name, value, quiet);
        if (!IsFreeText(name))
            continue;
        for (const WordSpan& span : CheckedWords(value)) {
            const QString word = value.sliced(span.start, span.length);
            if (!spelling.IsMisspelt(word))
                continue;
            const QStringList suggestions = spelling.Suggestions(word);
            CheckIssue issue =
                MakeIssue(Problem::Spelling, name, Message(word, suggestions), int(i + 1));
            issue.word = word;
            issue.suggestions = suggestions;
            issues.append(issue);
        }
    }
    return issues;
}

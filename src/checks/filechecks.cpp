#include "checks/filechecks.h"

#include "author/authorfile.h"
#include "checks/authorchecks.h"
#include "checks/checkrules.h"
#include "checks/programchecks.h"
#include "classes/classtable.h"
#include "core/messenger.h"
#include "forms/formvalues.h"
#include "model/authorrecord.h"
#include "model/fields.h"
#include "model/programrecord.h"
#include "namevalue/datafile.h"
#include "namevalue/namevalueline.h"
#include "namevalue/numbers.h"
#include "namevalue/trim.h"
#include "namevalue/valueforms.h"
#include "programfile/programload.h"

#include <QFileInfo>

#include <algorithm>
#include <climits>

namespace {

// Keeps each message of the reader as an issue of the line being read, up to
// the limit of its tag; past it, only counts them.
class LineNotes : public Messenger
{
public:
    void Show(const QString& text) override
    {
        ++said;
        // A damaged line gives the reader's message once for each of its
        // characters, and then another for the name it could not use: the
        // report names the line once, with the first.
        if (line == lastLine)
            return;
        lastLine = line;
        static const ProblemFacts& facts = Facts(Problem::FileLineIgnored);
        if (counter.Shown(facts.tag, facts.severity))
            issues.append(ReportIssue(Problem::FileLineIgnored, ShownName(key), line, {text}));
    }
    bool AskYesNo(const QString&, Default) override { return false; }

    int line = 0;
    QString key;
    QList<CheckIssue> issues;
    TagCounter counter;
    qint64 said = 0;  // every message, shown or not
    int lastLine = 0; // the line of the last message
};

// Issues with a line in the order of their lines, then those without one;
// the order of the rules within a line stays.
void SortByLine(QList<CheckIssue>& issues)
{
    std::stable_sort(issues.begin(), issues.end(), [](const CheckIssue& a, const CheckIssue& b) {
        const int la = a.line > 0 ? a.line : INT_MAX;
        const int lb = b.line > 0 ? b.line : INT_MAX;
        return la < lb;
    });
}

FileCheck Unreadable(const QString& path, const QString& reason)
{
    FileCheck check{path, false, {}, {}, {}};
    check.issues.append(
        ReportIssue(Problem::Unreadable, QString(), 0, {QFileInfo(path).fileName(), reason}));
    return check;
}

// Reads every line of a file's text, recording the line of each name, and
// hands the name and value to apply.
template <typename Apply>
void ReadLines(const QString& text, CheckContext& context, LineNotes& notes, Apply apply)
{
    QString name;
    QString value;
    int number = 0;
    // Room for the names of an ordinary file (an author file, or a program
    // file with a few lines in each section) without growing on the way.
    context.lines.reserve(128);
    ForEachLine(text, [&](QStringView line) {
        notes.line = ++number;
        notes.key.clear();
        const qsizetype before = notes.issues.size();
        ReadNameValue(line, name, value, notes);
        notes.key = FieldKey(name);
        // The reader's own messages come before the name is known.
        for (qsizetype n = before; n < notes.issues.size(); ++n)
            notes.issues[n].field = ShownName(notes.key);
        const qint64 said = notes.said;
        apply(notes.key, value);
        // Only a line the record took is one a rule can point to; the names
        // of the others, which a file of junk has by the million, are not
        // kept.
        if (notes.said == said)
            context.lines.insert(notes.key, notes.line);
    });
}

// The reader's notes and the rules' issues of one file, in line order and
// within the limit of each tag.
FileCheck Finished(const QString& path, LineNotes& notes, const QList<CheckIssue>& ruleIssues,
                   const CheckContext& context)
{
    FileCheck check{path, true, std::move(notes.issues), notes.counter.NotShownCounts(),
                    context.lines};
    check.issues.append(ruleIssues);
    SortByLine(check.issues);
    CapIssues(check.issues, check.notShown);
    return check;
}

} // namespace

bool IsAuthorFileName(const QString& fileName)
{
    return QFileInfo(fileName).fileName().compare(kAuthorFileName, Qt::CaseInsensitive) == 0;
}

FileCheck CheckProgramFile(const QString& path, std::optional<qint32> authorLink,
                           const QDate& today, const LineReader& alsoRead, ProgramRecord* read)
{
    // A check never compares the stamp, so the bytes are not hashed.
    const ReadResult file = ReadDataFile(path, StampHash::Without);
    if (!file.ok)
        return Unreadable(path, file.error);

    CheckContext context(today);
    context.fileName = QFileInfo(path).fileName();
    context.authorLink = authorLink;

    ProgramRecord record;
    record.Reset(1, 0);
    FormValues screen;
    LineNotes notes;
    const ClassTable& classes = LevelOneTable();
    ReadLines(file.text, context, notes, [&](const QString& key, const QString& value) {
        // A load passes over the author number and the revision, which the
        // next Update sets; a check wants them as the file holds them.
        if (key == NameOf(ProgramField::PLINK))
            record.PLINK = ToInt32(value).value_or(0);
        else if (key == NameOf(ProgramField::MAINTTYPE))
            record.MAINTTYPE = FixedWidth(TrimBlanks(value), 1);
        else if (key == NameOf(ProgramField::MAINTDATE))
            record.MAINTDATE = LoadDate(value).date;
        else
            ApplyProgramLine(key, value, record, screen, classes, notes);
        if (alsoRead)
            alsoRead(key, value);
    });
    for (const ProgramClassField& f : ProgramClassFields())
        record.*f.field = static_cast<qint16>(screen.Index(f.control));

    FileCheck check = Finished(path, notes, CheckProgram(record, context), context);
    if (read)
        *read = std::move(record);
    return check;
}

FileCheck CheckAuthorFile(const QString& path, const QDate& today)
{
    const ReadResult file = ReadDataFile(path, StampHash::Without);
    if (!file.ok)
        return Unreadable(path, file.error);

    CheckContext context(today);
    context.fileName = QFileInfo(path).fileName();
    AuthorRecord record;
    FormValues screen;
    LineNotes notes;
    ReadLines(file.text, context, notes, [&](const QString& key, const QString& value) {
        ApplyAuthorLine(key, value, record, screen, notes);
    });

    return Finished(path, notes, CheckAuthor(record, context), context);
}

std::optional<qint32> AuthorLinkOf(const QString& path)
{
    const ReadResult file = ReadDataFile(path, StampHash::Without);
    if (!file.ok)
        return std::nullopt;
    std::optional<qint32> link;
    LineNotes quiet;
    QString name;
    QString value;
    ForEachLine(file.text, [&](QStringView line) {
        ReadNameValue(line, name, value, quiet);
        if (FieldKey(name) == NameOf(AuthorField::LINK))
            link = ToInt32(value).value_or(0);
    });
    return link;
}

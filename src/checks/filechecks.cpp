/*
 * Reads a data file, runs the author or program rules on the record and merges their issues with
 * the notes the reader made. The CheckProgramFile and CheckAuthorFile functions read from disk and
 * pass the result to CheckProgramRead and CheckAuthorRead, which also serve callers that hold a
 * read file. Both build a context with ContextOf, check the record as a load would leave it and
 * end in Finished, which sorts and caps the list. A file that can't be read skips all that and
 * gets a single issue from Unreadable.
 */
#include "checks/filechecks.h"

#include "author/authorread.h"
#include "checks/authorchecks.h"
#include "checks/checkrules.h"
#include "checks/programchecks.h"
#include "classes/classtable.h"
#include "model/authorrecord.h"
#include "model/fields.h"
#include "model/programrecord.h"
#include "namevalue/datafile.h"
#include "namevalue/namevalueline.h"
#include "namevalue/numbers.h"
#include "namevalue/trim.h"
#include "namevalue/valueforms.h"
#include "programfile/programread.h"

#include <QFileInfo>

#include <algorithm>
#include <climits>

namespace {

// With fewer notes kept, a report could list less than kShownPerTag problems and still count
// others as not shown.
static_assert(LineNotes::kKept >= kShownPerTag, "a check reports the first notes kept");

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

CheckContext ContextOf(const QString& path, const LineNotes& notes, const QDate& today)
{
    CheckContext context(today);
    context.fileName = QFileInfo(path).fileName();
    context.lines = notes.lines;
    return context;
}

// The notes of the reading and the rules' issues of one file, in line order
// and within the limit of each tag. A damaged line is one issue, named by
// the first message the reading gave about it.
FileCheck Finished(const QString& path, const LineNotes& notes, const QList<CheckIssue>& ruleIssues,
                   const CheckContext& context)
{
    FileCheck check{path, true, {}, {}, context.lines};
    TagCounter counter;
    for (const LineNote& note : notes.kept) {
        const ProblemFacts& facts = Facts(note.problem);
        // Asking the counter first means that no issue is built for a note past the limit, so a
        // file of junk stays cheap.
        if (counter.Shown(facts.tag, facts.severity))
            check.issues.append(
                ReportIssue(note.problem, ShownName(note.name), note.line, {note.FirstMessage()}));
    }
    check.notShown = counter.NotShownCounts();
    if (notes.notKept > 0) {
        const ProblemFacts& ignored = Facts(Problem::FileLineIgnored);
        // The notes the reader dropped join the entry of the same tag, if there is one: with 4
        // already counted and notKept at 5, it ends at 9.
        AddNotShown(check.notShown, {{ignored.tag, ignored.severity, notes.notKept}});
    }
    check.issues.append(ruleIssues);
    SortByLine(check.issues);
    // Has to follow the sort, so that the issues kept for a tag are those earliest in the file. It
    // counts notes and rule issues together, so a tag found in both still gets one limit.
    CapIssues(check.issues, check.notShown);
    return check;
}

} // namespace

FileCheck Unreadable(const QString& path, const QString& reason)
{
    FileCheck check{path, false, {}, {}, {}};
    check.issues.append(
        ReportIssue(Problem::Unreadable, QString(), 0, {QFileInfo(path).fileName(), reason}));
    return check;
}

bool IsAuthorFileName(const QString& fileName)
{
    return QFileInfo(fileName).fileName().compare(kAuthorFileName, Qt::CaseInsensitive) == 0;
}

FileCheck CheckProgramRead(const QString& path, const ProgramRead& read,
                           std::optional<qint32> authorLink, const QDate& today)
{
    CheckContext context = ContextOf(path, read.notes, today);
    // Without a value the rules skip the comparison of PLINK with LINK.
    context.authorLink = authorLink;
    return Finished(path, read.notes, CheckProgram(ProgramAsLoaded(read.record), context), context);
}

FileCheck CheckProgramFile(const QString& path, std::optional<qint32> authorLink,
                           const QDate& today)
{
    // A check never compares the stamp, so the bytes are not hashed.
    const ReadResult file = ReadDataFile(path, StampHash::Without);
    if (!file.ok)
        return Unreadable(path, file.error);
    return CheckProgramRead(path, ReadProgramText(file.text, LevelOneTable()), authorLink, today);
}

FileCheck CheckAuthorRead(const QString& path, const AuthorRead& read, const QDate& today)
{
    const CheckContext context = ContextOf(path, read.notes, today);
    return Finished(path, read.notes, CheckAuthor(AuthorAsLoaded(read.record), context), context);
}

FileCheck CheckAuthorFile(const QString& path, const QDate& today)
{
    const ReadResult file = ReadDataFile(path, StampHash::Without);
    if (!file.ok)
        return Unreadable(path, file.error);
    return CheckAuthorRead(path, ReadAuthorText(file.text), today);
}

std::optional<qint32> AuthorLinkIn(const AuthorRead& read)
{
    // The record holds some number in LINK either way; only the line table tells whether the file
    // named it.
    if (!read.notes.lines.contains(NameOf(AuthorField::LINK)))
        return std::nullopt;
    return read.record.LINK;
}

std::optional<qint32> AuthorLinkOf(const QString& path)
{
    const ReadResult file = ReadDataFile(path, StampHash::Without);
    // No issue arises here: to the caller, an unreadable author file looks the same as one without
    // LINK.
    if (!file.ok)
        return std::nullopt;
    return AuthorLinkIn(ReadAuthorText(file.text));
}

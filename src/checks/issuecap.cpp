/*
 * Limits how many problems of one tag are listed and counts the rest. TagCounter decides for one
 * problem at a time, CapIssues applies it to a finished list, and AddNotShown merges the counts of
 * several passes over the same file.
 */
#include "checks/issuecap.h"

#include <algorithm>

bool TagCounter::Shown(const QString& tag, Severity severity)
{
    // The size test covers the first call, when seen_ is empty. After a failed search last_ equals
    // the old size, which is the index of the entry appended.
    if (last_ >= seen_.size() || seen_[last_].tag != tag) {
        last_ = 0;
        while (last_ < seen_.size() && seen_[last_].tag != tag)
            ++last_;
        if (last_ == seen_.size())
            seen_.append({tag, 0, -1});
    }
    Seen& seen = seen_[last_];
    // Of 23 problems with one tag, 20 return true here and the last 3 raise the tag's notShown_
    // entry to 3.
    if (++seen.count <= kShownPerTag)
        return true;
    if (seen.notShown < 0) {
        seen.notShown = notShown_.size();
        notShown_.append({tag, severity, 0});
    }
    ++notShown_[seen.notShown].count;
    return false;
}

void CapIssues(QList<CheckIssue>& issues, QList<NotShown>& notShown)
{
    TagCounter counter;
    qsizetype kept = 0;
    for (qsizetype i = 0; i < issues.size(); ++i) {
        if (!counter.Shown(issues[i].tag, issues[i].severity))
            continue;
        // Until the first issue is dropped both indexes agree, and an issue must not be moved onto
        // itself.
        if (kept != i)
            issues[kept] = std::move(issues[i]);
        ++kept;
    }
    issues.resize(kept);
    AddNotShown(notShown, counter.NotShownCounts());
}

void AddNotShown(QList<NotShown>& into, const QList<NotShown>& more)
{
    for (const NotShown& m : more) {
        auto same = std::find_if(into.begin(), into.end(), [&m](const NotShown& n) {
            return n.tag == m.tag && n.severity == m.severity;
        });
        if (same == into.end())
            into.append(m);
        else
            same->count += m.count;
    }
}

QString NotShownLine(const NotShown& notShown, const QString& file)
{
    return QStringLiteral("%1 more %2 %3 in %4 not shown")
        .arg(notShown.count)
        .arg(notShown.tag,
             notShown.count == 1 ? QStringLiteral("problem") : QStringLiteral("problems"), file);
}

#pragma once

#include "checks/checkissue.h"

#include <QList>
#include <QString>

// A file's problems of one tag are reported one by one up to kShownPerTag;
// the rest are only counted. A file of junk then gives a report a person can
// read, and a check keeps a bounded number of problems whatever a file
// holds.
inline constexpr int kShownPerTag = 20;

// The problems of one tag in one file that the report does not list.
struct NotShown
{
    QString tag;
    Severity severity = Severity::Error;
    qint64 count = 0;

    bool operator==(const NotShown&) const = default;
};

// Counts the problems of each tag as they come, to tell whether the next one
// is still shown.
class TagCounter
{
public:
    // Counts one problem of tag; true while it is among the first
    // kShownPerTag of its tag.
    bool Shown(const QString& tag, Severity severity);
    // The counts past the limit, in the order their tags went past it.
    const QList<NotShown>& NotShownCounts() const { return notShown_; }

private:
    struct Seen
    {
        QString tag;
        qint64 count = 0;
        qsizetype notShown = -1; // its entry in notShown_, once it has one
    };
    // A file has problems of a few tags, mostly the same one many times in
    // a row: a short list, looked up from the last tag found.
    QList<Seen> seen_;
    qsizetype last_ = 0;
    QList<NotShown> notShown_;
};

// Keeps the first kShownPerTag issues of each tag in issues, in their order,
// and adds the count of the others to notShown.
void CapIssues(QList<CheckIssue>& issues, QList<NotShown>& notShown);

// Adds the counts of more to into, tag by tag.
void AddNotShown(QList<NotShown>& into, const QList<NotShown>& more);

// "12 more file-line-ignored problems in MYPROG.qmb not shown".
QString NotShownLine(const NotShown& notShown, const QString& file);

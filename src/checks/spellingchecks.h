#pragma once

#include "checks/checkissue.h"

#include <QList>
#include <QStringList>

class SpellingService;

// The spelling infos of a program description file: one `spelling` info for
// each misspelt word of its free text (the short and medium descriptions,
// the revision reason and the section lines), with its line, its field, the
// word and up to eight suggestions. lines are the file's lines as read.
QList<CheckIssue> SpellingIssues(const QStringList& lines, SpellingService& spelling);

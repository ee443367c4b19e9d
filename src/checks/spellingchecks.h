#pragma once

#include "checks/checkissue.h"
#include "checks/issuecap.h"

#include <QList>
#include <QStringView>

class SpellingService;

// The spelling infos of a program description file: one `spelling` info for
// each misspelt word of its free text (the short and medium descriptions,
// the revision reason and the section lines), with its line, its field, the
// word and up to eight suggestions. text is the file's text as read. Past the
// first kShownPerTag words the rest are only counted, into notShown, without
// asking for suggestions.
QList<CheckIssue> SpellingIssues(QStringView text, SpellingService& spelling,
                                 QList<NotShown>& notShown);

#pragma once

#include "checks/checkcontext.h"
#include "checks/checkissue.h"

#include <QList>

struct ProgramRecord;

// Every program rule on a program record: the record as a file was read
// (sections with their lines as long as the file holds them) or as an
// Update would write the screen (sections with the lines their text needs).
// Issues come rule by rule; a file check puts them in the order of their lines.
QList<CheckIssue> CheckProgram(const ProgramRecord& record, const CheckContext& context);

struct LineSection;

// The File_id.Diz rules on its lines alone: that it holds text, the length
// of each line and the lines its text needs. Part of CheckProgram, and what
// the FILE_ID.DIZ export checks the lines it writes by.
QList<CheckIssue> DizTextIssues(const LineSection& fiddiz, const CheckContext& context);

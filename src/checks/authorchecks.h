#pragma once

#include "checks/checkcontext.h"
#include "checks/checkissue.h"

#include <QList>

struct AuthorRecord;

// Every author rule on an author record, as a file was read or as an Update
// would write the screen.
QList<CheckIssue> CheckAuthor(const AuthorRecord& record, const CheckContext& context);

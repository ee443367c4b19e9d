#pragma once

#include "model/authorrecord.h"
#include "model/linenotes.h"

#include <QStringView>

// The author file as read: the record and the notes about its lines, the
// same for the screen, the check and the exports.
//
// The record holds each field as the file gives it: the texts as their
// lines hold them, neither trimmed nor cut, so that the screen shows what
// the file holds; AuthorAsLoaded brings them to their widths. The number,
// the dates and the flags are read into their forms (a number that is none
// is 0).
struct AuthorRead
{
    AuthorRecord record;
    LineNotes notes;
};

AuthorRead ReadAuthorText(QStringView text);

// The record as a load, a check and an export keep it: every text at its
// width, the blanks in front of it kept.
AuthorRecord AuthorAsLoaded(AuthorRecord read);

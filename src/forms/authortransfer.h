#pragma once

#include "model/authorrecord.h"

#include <QString>

class Messenger;
struct FormValues;

inline constexpr const char* kInvalidLinkMessage = "invalid link number - cannot";

// The refusal of an author number the file cannot hold, as typed; fileName
// is the author file as it is named in the folder.
QString AuthorNumberRefusal(const QString& fileName, const QString& typed);

// Takes the author screen into the author record. An author number box that
// holds no number (empty, "(Not Valid)", letters) shows the message
// "invalid link number - cannot" and LINK keeps its value: a new author has
// no number yet, and the file is still written. A number the file's five
// characters cannot hold (outside -9999 to 99999) is refused with
// AuthorNumberRefusal and LINK keeps its value. Every other field is taken
// either way: texts padded or cut to their widths, never trimmed; a date box
// that holds no date gives no date. False only when the number was refused,
// that is, when the record must not be saved.
bool AuthorScreenToRecord(const FormValues& screen, AuthorRecord& record, Messenger& messenger,
                          const QString& fileName = kAuthorFileName);

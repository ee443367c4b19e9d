#pragma once

#include "author/authorread.h"

#include <QString>

#include <optional>

class Messenger;
struct PlannedSave;
struct Session;

// Reads author.qmb from the session's directory into the session's author
// record, starting from its reset, and settles AuthorState: 1 when there is
// no author file, 2 when it was read to its end. A file that exists but
// cannot be read is reported and leaves AuthorState 0. The reading, for a
// screen to show with what it says about the lines; none when no file was
// read.
std::optional<AuthorRead> LoadAuthorRecord(Session& session, Messenger& messenger);

// The 27 lines of the author file, CR LF after each.
QString AuthorFileText(const AuthorRecord& record);

// The checks and the question of SaveAuthor, and the bytes it would write;
// nothing is written. False, with the message shown, when it would refuse.
bool PlanAuthorSave(const Session& session, Messenger& messenger, PlannedSave& plan);

// Writes the author record to the author file, replacing it whole. Refuses,
// with a message and without writing, a value the file's code page cannot
// hold; asks before replacing a file that another program changed since it
// was read or written (No writes nothing); reports a failed write with the
// system's reason. AuthorState becomes
// 2 only when the whole file was written. True when it was.
bool SaveAuthor(Session& session, Messenger& messenger);

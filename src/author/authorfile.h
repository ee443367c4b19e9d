#pragma once

#include <QString>

class Messenger;
struct AuthorRecord;
struct PlannedSave;
struct Session;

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

#pragma once

#include <QString>

class Messenger;
struct AuthorRecord;
struct FormValues;
struct PlannedSave;
struct Session;

// Puts the author record and the author screen into their reset state, then
// reads author.qmb from the session's directory into both, and settles
// AuthorState: 1 when there is no author file, 2 when it was read to its end.
// A file that exists but cannot be read is reported and leaves AuthorState 0.
void LoadAuthor(Session& session, FormValues& screen, Messenger& messenger);

// One line of the author file, its name already trimmed and upper-cased
// (FieldKey), acts on the record and the screen; an unknown name draws the
// message "Invalid field in Author file - NAME - ignored".
void ApplyAuthorLine(const QString& key, const QString& value, AuthorRecord& record,
                     FormValues& screen, Messenger& messenger);

// The author screen in its reset state: every box empty, the number box
// "(Not Valid)", every check box clear.
void ResetAuthorScreen(FormValues& screen);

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

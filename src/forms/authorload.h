#pragma once

class Messenger;
struct FormValues;
struct Session;

// Puts the author record and the author screen into their reset state, then
// reads author.qmb from the session's directory into both, and settles
// AuthorState: 1 when there is no author file, 2 when it was read to its end.
// A file that exists but cannot be read is reported and leaves AuthorState 0.
// What the reading says about the file's lines is shown, the first few
// messages of it.
void LoadAuthor(Session& session, FormValues& screen, Messenger& messenger);

// The author screen in its reset state: every box empty, the number box
// "(Not Valid)", every check box clear.
void ResetAuthorScreen(FormValues& screen);

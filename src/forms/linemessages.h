#pragma once

#include <QString>

class Messenger;
struct LineNotes;

// The messages a reading's notes hold, shown as a load shows them: the
// first few, then one that tells how many more about fileName there were.
void ShowLineNotes(const LineNotes& notes, const QString& fileName, Messenger& messenger);

#pragma once

#include "core/messenger.h"

#include <QByteArray>
#include <QString>

// Data the benchmarks make for themselves, the same on every run.

// Says nothing and answers every question with Yes; counts what it was told,
// so that a benchmark can tell when its data drew a message it should not.
class BenchMessenger : public Messenger
{
public:
    void Show(const QString&) override { ++shown; }
    bool AskYesNo(const QString&, Default) override
    {
        ++asked;
        return true;
    }
    int shown = 0;
    int asked = 0;
};

// Text as a user types it into a box: lines of 40 to 75 characters ended by
// CR LF, paragraphs of 3 to 12 lines with one empty line between them, and
// exactly chars characters in all.
QString TypedText(qsizetype chars);

// The largest program description file: the 44 single lines, FIDDIZ1 to
// FIDDIZ10 with values of about 45 characters, then 150 lines each of LONG,
// KEYW, REG, INST, VINST and PERM with values of about 70 characters.
// 954 lines, CR LF after each, all ASCII.
QByteArray LargestProgramFile(const QString& program);
inline constexpr int kLargestProgramLines = 954;

// The same file with fewer lines: the single lines, then fiddizLines of
// FIDDIZ and sectionLines of each other section. Another seed gives other
// made-up words (the default gives the words of LargestProgramFile).
QByteArray ProgramFileWithLines(const QString& program, int fiddizLines, int sectionLines,
                                quint64 seed = 0);

// The largest file whose boxes a user can still type into: FIDDIZ1 to
// FIDDIZ10 and 70 lines of each other section, about 4,800 of the 5,000
// characters each section box takes.
inline constexpr int kTypableSectionLines = 70;

// A folder for `cfm check`: an author file with LINK 42 and count program
// files P0000000.qmb ... of the single lines, 8 FIDDIZ lines and 10 lines
// of each other section (112 lines, about 7 KB each). False when a file
// could not be written.
bool WriteCheckFolder(const QString& directory, int count);

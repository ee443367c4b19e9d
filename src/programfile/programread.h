#pragma once

#include "model/linenotes.h"
#include "model/programrecord.h"

#include <QStringView>

class ClassTable;

// A program description file as read: the record and the notes about its
// lines, the same for the screen, the check and the exports.
//
// The record holds each field as the file gives it. The texts of the boxes,
// the revision reason and the lines of the sections are the values as their
// lines hold them, neither trimmed nor cut, so that a screen shows what the
// file holds and an export keeps its blanks; ProgramAsLoaded and
// ProgramAsWritten bring them to the record's widths. The program's name is
// trimmed and at its width; numbers, dates and flags are read into their
// forms (a value that is none leaves the starting value), class codes become
// positions in classes.
struct ProgramRead
{
    ProgramRecord record;
    LineNotes notes;
};

// Reads the decoded text of a program file; the fields the file does not
// name keep their values in start. The notes hold the line of each field
// only when fieldLines asks for them, as a check does; a load has no use
// for them.
ProgramRead ReadProgramText(QStringView text, const ClassTable& classes,
                            FieldLines fieldLines = FieldLines::Kept,
                            ProgramRecord start = ProgramRecord());

// The record as a load keeps it and a check sees it: every text trimmed of
// blanks, as its box shows it, and then brought to its width; the lines of
// the sections trimmed; the revision reason at its width as written.
ProgramRecord ProgramAsLoaded(ProgramRecord read);

// The record as an export writes it: the texts at their widths with the
// blanks the file gives them, the lines of the sections as written.
ProgramRecord ProgramAsWritten(ProgramRecord read);

// Each section's lines 1 to count, joined by CR LF, as its box shows them.
QString SectionBoxText(const LineSection& section);

#pragma once

#include <QList>
#include <QString>

struct FormValues;

// The marks of the two screens: for each box whose text Update would
// replace, cut or refuse, a note that says what happens. They come from the
// readers that the screen transfers store through (forms/boxreading.h), so a
// mark never disagrees with what is saved.

// The note for one box, named by its control; empty when Update stores the
// box as it reads, and for controls that no reader takes (check boxes,
// lists, the program screen's author boxes).
QString AuthorBoxNote(const QString& control, const QString& text);
QString ProgramBoxNote(const QString& control, const QString& text);

struct BoxMark
{
    QString control;
    QString note;
};

// Every marked box of a screen, in the order of the record's fields.
QList<BoxMark> AuthorScreenMarks(const FormValues& screen);
QList<BoxMark> ProgramScreenMarks(const FormValues& screen);

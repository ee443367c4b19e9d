#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

struct FormValues;

// The marks of the two screens: for each box whose text Update would
// replace, cut or refuse, a note that says what happens. They come from the
// readers that the screen transfers store through (forms/boxreading.h), so a
// mark never disagrees with what is saved.

// The note for one box, named by its control; empty when Update stores the
// box as it reads, and for controls that no reader takes (check boxes,
// lists, the program screen's author boxes). keptNumber is the author number
// the record holds, which a number box without a number keeps.
QString AuthorBoxNote(const QString& control, const QString& text, qint32 keptNumber);
QString ProgramBoxNote(const QString& control, const QString& text);

struct BoxMark
{
    QString control;
    QString note;
};

// Every marked box of a screen, in the order of the record's fields.
QList<BoxMark> AuthorScreenMarks(const FormValues& screen, qint32 keptNumber);
QList<BoxMark> ProgramScreenMarks(const FormValues& screen);

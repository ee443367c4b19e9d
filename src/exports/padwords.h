#pragma once

#include <QString>

// What each PAD element needs, in plain words for the messages ("2 to 40
// letters, digits, blanks or . , - # / '"), and where the user gives its
// value: the box and screen cfm derives it from ("City (author screen)"),
// or the field of the PAD Details window.
struct PadElementWords
{
    QString need;
    QString source;
};

// The words for an element of the PAD tables; the element's name as both
// for a name the tables do not have.
PadElementWords WordsFor(const QString& element);

// The places the descriptions come from, for the Char_Desc_* elements.
QString ShortDescriptionSource();
QString MediumDescriptionSource();
QString FileIdDizSource();
QString LongDescriptionSource();
// The boxes cfm derives the category and the operating systems from.
QString ClassSource();
QString EnvironmentSource();

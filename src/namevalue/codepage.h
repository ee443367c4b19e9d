#pragma once

#include <QByteArray>
#include <QString>

// The data files are windows-1252. Text is decoded and encoded only where it
// crosses the file boundary; everything inside the program is a QString.

QString DecodeCp1252(const QByteArray& bytes);

// Encodes text that FitsCp1252 accepted. A character the code page cannot hold
// would come out as a substitute, so savers check every value first.
QByteArray EncodeCp1252(const QString& text);

// True when every character of text has a byte of its own in windows-1252, so
// that writing and reading it back gives the same text.
bool FitsCp1252(const QString& text);

// The message a saver shows when the value of a field does not fit.
QString CodePageRefusal(const QString& fieldLabel);

// A character as a message names it: "€" (U+20AC), or only its number for a
// character that cannot be seen, such as a tab: U+0009.
QString CharacterName(char32_t character);

// True when the character has a byte of its own in code page 437, the
// character set of DOS that a FILE_ID.DIZ is written in, and reads back as
// itself. Control characters, tabs included, are not held: in code page 437
// their bytes show as pictures.
bool Cp437Holds(char32_t character);
// The first character of text that code page 437 cannot hold; 0 when it
// holds them all.
char32_t FirstCharacterCp437CannotHold(const QString& text);

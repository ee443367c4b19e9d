#pragma once

#include <QString>

// A program's name is also the name of its file: NAME.qmb in the current
// directory.

// True when name (already trimmed) can be a file name in the current
// directory on every common file system: not empty, not only dots, no path
// separator or drive colon, no control character, none of < > : " / \ | ? *,
// and not a device name such as CON, NUL, COM1 or LPT1, with or without an
// extension of its own.
bool IsSafeProgramName(const QString& name);

// True for the name of the author file's own stem, AUTHOR in any letter
// case: a program of that name would be saved over the author file.
bool IsAuthorProgramName(const QString& name);

// The file of the program name in directory: NAME.qmb exactly if it exists,
// otherwise the directory's first entry of that name in another letter case.
// Empty when there is none, or when the name is not safe or the author
// file's: Get Program takes such a name as a program without a file.
QString FindProgramFile(const QString& directory, const QString& name);

inline const QString kProgramExtension = QStringLiteral(".qmb");

#pragma once

#include "exports/padxml.h"
#include "namevalue/datafile.h"

#include <QString>

// A program's PAD file read from the folder: NAME.xml beside NAME.qmb.
struct PadFileRead
{
    bool ok = false;     // read and well-formed, or not there at all
    bool absent = false; // there is no file: the details start empty
    PadDocument document;
    QString error; // the reason when ok is false
    FileStamp stamp;
};

// Reads the PAD file at path with the safety of every data file. A file
// that is not there gives an empty document; one that cannot be read or is
// not a PAD file gives the reason.
PadFileRead ReadPadFile(const QString& path);

// The path of the PAD file beside a program file: NAME.xml for NAME.qmb,
// found in any letter case.
QString PadFileBeside(const QString& programFile);

#pragma once

#include "exports/exportresult.h"
#include "exports/padxml.h"
#include "namevalue/datafile.h"

#include <QString>

class Messenger;
struct PadDetailField;

// What the PAD Details window says about one value, in words: empty when
// PAD takes it, otherwise what PAD needs ("needed: one of Shareware, ...",
// "PAD needs an address that begins with http://").
QString PadDetailMark(const PadDetailField& field, const QString& value);

// The one line that says whether the PAD file would be valid, from the PAD
// export of what the screens and the window hold: "PAD 3.11: valid", or the
// elements still missing and the values PAD does not take, by the boxes
// they come from.
QString PadValidityLine(const ExportResult& result);

// The program's PAD file as the window keeps it: where it is, the document
// read from it, and the file as it was read or last written.
struct PadDetailsFile
{
    QString fileName; // as found in the folder, or NAME.xml
    QString path;
    PadDocument document;
    FileStamp stamp;
};

// The document with the window's value of each field; a field whose value
// the file already has, or that is empty and not in the file, is left as
// the file has it.
PadDocument WithDetail(const PadDocument& document, const PadDetailField& field,
                       const QString& value);

// Writes the document to the PAD file with the safety of every data file:
// asks first (default No) when another program changed the file since it
// was read, and shows the system's reason when it cannot be written. True
// when it was written; the stamp is then the new file's.
bool SavePadDetails(PadDetailsFile& file, const PadDocument& document, Messenger& messenger);

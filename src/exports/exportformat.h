#pragma once

#include "exports/diz.h"
#include "exports/exportresult.h"
#include "exports/padxml.h"

class ClassTable;
struct AuthorRecord;
struct ProgramRecord;

// The three forms a program description is exported in, one entry point for
// the window and the command line, so that both write the same bytes.
enum class ExportFormat { Diz, Json, Pad };

// "diz", "json" or "pad"; false for anything else.
bool ParseExportFormat(const QString& name, ExportFormat& format);

// How FILE_ID.DIZ is written: its code page, and whether characters the
// code page cannot hold are replaced by their nearest forms.
struct DizOptions
{
    DizEncoding encoding = DizEncoding::Cp437;
    bool transliterate = false;
};

// The export of one program. The author file and the program's PAD file
// (padDetails) are read only by PAD.
ExportResult ExportProgram(ExportFormat format, const AuthorRecord& author,
                           const ProgramRecord& program, const ClassTable& classes,
                           DizOptions diz = {}, const PadDocument& padDetails = PadDocument());

#pragma once

#include "exports/diz.h"
#include "exports/exportresult.h"

class ClassTable;
struct AuthorRecord;
struct ProgramRecord;

// The three forms a program description is exported in, one entry point for
// the window and the command line, so that both write the same bytes.
enum class ExportFormat { Diz, Json, Pad };

// "diz", "json" or "pad"; false for anything else.
bool ParseExportFormat(const QString& name, ExportFormat& format);

// The export of one program. The author file is read only by PAD.
ExportResult ExportProgram(ExportFormat format, const AuthorRecord& author,
                           const ProgramRecord& program, const ClassTable& classes,
                           DizEncoding encoding = DizEncoding::Cp437);

/*
 * Turns a format name into an ExportFormat and hands a program to the exporter for that format,
 * which gives back the bytes and any problems it found.
 */
#include "exports/exportformat.h"

#include "exports/jsonexport.h"
#include "exports/pad.h"
#include "model/programrecord.h"

bool ParseExportFormat(const QString& name, ExportFormat& format)
{
    // Names match exactly, so "JSON" is refused, and format keeps its old value when the result is
    // false.
    if (name == QStringLiteral("diz"))
        format = ExportFormat::Diz;
    else if (name == QStringLiteral("json"))
        format = ExportFormat::Json;
    else if (name == QStringLiteral("pad"))
        format = ExportFormat::Pad;
    else
        return false;
    return true;
}

ExportResult ExportProgram(ExportFormat format, const AuthorRecord& author,
                           const ProgramRecord& program, const ClassTable& classes, DizOptions diz,
                           const PadDocument& padDetails)
{
    switch (format) {
    case ExportFormat::Diz:
        return ExportDiz(program.FIDDIZ, diz.encoding, diz.transliterate);
    case ExportFormat::Json: {
        ExportResult result;
        result.bytes = JsonDocument({ProgramJson(program, classes)});
        return result;
    }
    case ExportFormat::Pad:
        return ExportPad(author, program, classes, padDetails);
    }
    // Reached only by a value outside the enum, as each named format returns above.
    return {};
}

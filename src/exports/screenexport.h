#pragma once

#include "exports/exportformat.h"

struct FormValues;
struct Session;

// The window's export: what the program screen holds now, taken into a copy
// of the program record exactly as Update takes it, so that the export is
// what Update would write; the session itself is left alone. The check rules
// on the screen (and, for PAD, on the author record) run first.
ExportResult ExportScreen(ExportFormat format, const FormValues& screen, const Session& session,
                          DizEncoding encoding = DizEncoding::Cp437);

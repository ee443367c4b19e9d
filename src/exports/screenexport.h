#pragma once

#include "exports/exportformat.h"

struct FormValues;
struct Session;

// The window's export: what the program screen holds now, taken into a copy
// of the program record exactly as Update takes it, so that the export is
// what Update would write; the session itself is left alone. The check rules
// on the screen (and, for PAD, on the author record) run first. PAD takes
// the program's PAD Details from padDetails when given (the PAD Details
// window's), otherwise from NAME.xml in the session's folder; one that
// cannot be read refuses the export with its reason.
ExportResult ExportScreen(ExportFormat format, const FormValues& screen, const Session& session,
                          DizOptions diz = {}, const PadDocument* padDetails = nullptr);

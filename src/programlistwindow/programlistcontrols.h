/*
 * Holds the object names that the Programs window gives itself, its controls and its report
 * window, so that code naming a widget and code looking it up share one spelling.
 */
#pragma once

#include <QString>

// The control names of the Programs window.
namespace ProgramListControls {
inline const QString Window = QStringLiteral("cfmPrograms");
inline const QString Filter = QStringLiteral("txtFind");
inline const QString Table = QStringLiteral("lstPrograms");
inline const QString Count = QStringLiteral("lblCount");
inline const QString Progress = QStringLiteral("barReading");
inline const QString ProgressLabel = QStringLiteral("lblReading");
inline const QString Cancel = QStringLiteral("cmdCancelReading");
inline const QString Open = QStringLiteral("cmdOpen");
inline const QString Check = QStringLiteral("cmdCheckSelected");
inline const QString Export = QStringLiteral("cmdExportSelected");
// Both the Programs window and its report window name their Close button this.
inline const QString Close = QStringLiteral("cmdClose");
inline const QString Report = QStringLiteral("cfmProgramsReport");
} // namespace ProgramListControls

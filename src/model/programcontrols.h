#pragma once

#include "model/sharednames.h"

#include <QString>

// The control names of the program screen, cfm3, that its field tables do
// not hold (those are in model/programrecord.h): the window, the
// revision and author area, the hard disk flag, the tabs and the buttons.
namespace ProgramControls {
inline const QString Window = QStringLiteral("cfm3");
inline const QString Prog = QStringLiteral("cfm3Prog");
inline const QString AuthNumber = QStringLiteral("cfm3AuthNumber");
inline const QString AuthName = QStringLiteral("cfm3AuthName");
inline const QString RevAdd = QStringLiteral("cfm3RevAdd");
inline const QString RevMaint = QStringLiteral("cfm3RevMaint");
inline const QString RevUpdate = QStringLiteral("cfm3RevUpdate");
inline const QString RevDelete = QStringLiteral("cfm3RevDelete");
inline const QString RevDate = QStringLiteral("cfm3PRevDate");
inline const QString RevReason = QStringLiteral("cfm3PRevReason");
inline const QString HDReq = QStringLiteral("cfm3PHDReq");
inline const QString Tabs = QStringLiteral("SSTab1");
inline const QString GetProgram = QStringLiteral("cmdGetProgram");
inline const QString& DiscardExit = SharedNames::DiscardExit;
inline const QString& Discard = SharedNames::Discard;
inline const QString& Check = SharedNames::Check;
inline const QString& Marks = SharedNames::Marks;
inline const QString Update = QStringLiteral("cmdProgUpdate");
inline const QString Export = QStringLiteral("cmdExport");
// Beside the File_id.Diz tab's Format button.
inline const QString SaveDiz = QStringLiteral("cmdFIDSave");
} // namespace ProgramControls

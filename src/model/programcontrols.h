#pragma once

#include "model/fields.h"
#include "model/sharednames.h"

#include <QString>

// The control names of the program screen, cfm3, beside its fields' own
// (those are in model/fields.cpp, and some are named here again for the
// code of the revision area): the window, the revision type's other option
// buttons, the author's name, the tabs and the buttons.
namespace ProgramControls {
inline const QString Window = QStringLiteral("cfm3");
inline const QString& Prog = Facts(ProgramField::PROGRAM).control;
inline const QString& AuthNumber = Facts(ProgramField::PLINK).control;
inline const QString AuthName = QStringLiteral("cfm3AuthName");
inline const QString& RevAdd = Facts(ProgramField::MAINTTYPE).control;
inline const QString RevMaint = QStringLiteral("cfm3RevMaint");
inline const QString RevUpdate = QStringLiteral("cfm3RevUpdate");
inline const QString RevDelete = QStringLiteral("cfm3RevDelete");
inline const QString& RevDate = Facts(ProgramField::MAINTDATE).control;
inline const QString& RevReason = Facts(ProgramField::MAINTCOMMENT).control;
inline const QString& HDReq = Facts(ProgramField::HDREQ).control;
inline const QString Tabs = QStringLiteral("SSTab1");
inline const QString GetProgram = QStringLiteral("cmdGetProgram");
inline const QString& DiscardExit = SharedNames::DiscardExit;
inline const QString& Discard = SharedNames::Discard;
inline const QString& Check = SharedNames::Check;
inline const QString& Marks = SharedNames::Marks;
inline const QString Update = QStringLiteral("cmdProgUpdate");
inline const QString Export = QStringLiteral("cmdExport");
// Under the program drop-down: the program's PAD file.
inline const QString PadDetails = QStringLiteral("cmdPadDetails");
inline const QString ImportPad = QStringLiteral("cmdImportPad");
// Beside the File_id.Diz tab's Format button.
inline const QString SaveDiz = QStringLiteral("cmdFIDSave");
} // namespace ProgramControls

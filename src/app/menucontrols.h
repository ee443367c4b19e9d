/*
 * Holds the object names that MenuWindow gives its widgets, as inline constants shared by the
 * files that include them.
 */
#pragma once

#include "model/sharednames.h"

#include <QString>

// The control names of the menu, cfm1.
namespace MenuControls {
// MenuWindow uses it as the window title as well, so a change here is seen by the user.
inline const QString Window = QStringLiteral("cfm1");
// The two headings refer to the strings in SharedNames instead of holding copies.
inline const QString& Heading1 = SharedNames::Label1;
inline const QString& Heading2 = SharedNames::Label2;
inline const QString AuthMaint = QStringLiteral("cmdAuthMaint");
inline const QString ProgMaint = QStringLiteral("cmdProgMaint");
inline const QString AllPrograms = QStringLiteral("cmdAllPrograms");
inline const QString Exit = QStringLiteral("CmdExit");
inline const QString Folder = QStringLiteral("lblFolder");
inline const QString ChangeFolder = QStringLiteral("cmdChangeFolder");
inline const QString Dictionary = QStringLiteral("cfm1Dictionary");
inline const QString DictionaryLabel = QStringLiteral("lblDictionary");
inline const QString Help = QStringLiteral("cmdHelp");
inline const QString About = QStringLiteral("cmdAbout");
} // namespace MenuControls

#pragma once

#include <QString>
#include <QStringList>

// The class entry that typing in a class list reaches, searched from
// position from onwards and round to the start again; -1 when none matches.
//
// - Digits find the first entry whose code begins with them, whatever
//   blanks stand before the code: "200" finds " 200 Accounting/Financial",
//   "2000" finds "2000 DeskTop Publishing".
// - Anything else finds the first entry whose name begins with it, letter
//   case ignored, or failing that the first whose name has a word that
//   begins with it ("pay" finds " 630 Business-Payroll").
int FindClassEntry(const QStringList& entries, const QString& typed, int from = 0);

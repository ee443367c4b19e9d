#pragma once

#include <QSet>

class QTabWidget;

// The keys of a window's tabs, which work from any control of the window:
//
// - Ctrl+Tab and Ctrl+Page Down show the next tab, Ctrl+Shift+Tab and
//   Ctrl+Page Up the one before, round from the last to the first;
// - Alt+1 to Alt+9 show the tab of that number and put the focus in it;
//   each tab's tooltip says which;
// - the mnemonic of a box on a tab not in front brings that tab forward and
//   puts the focus in the box, when no control in sight answers to it.
//
// Call it once the mnemonics of the window are given (the digits of the
// tabs kept out of them: TabDigits).
void AddTabKeys(QTabWidget* tabs);

// The digits that Alt+digit takes for the tabs, which no mnemonic may use.
QSet<QChar> TabDigits(const QTabWidget* tabs);

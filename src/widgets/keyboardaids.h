#pragma once

// Keys that work alike in every window of the program, installed on the
// application once:
//
// - Shift+F10, the context-menu key of keyboards without a Menu key, opens
//   the context menu of the control that has the focus, as the Menu key
//   does: at the text cursor of a box (with the spelling suggestions when
//   the cursor is on a marked word), in the middle of any other control.
// - Alt with a letter or digit that no control answers to types nothing
//   into the box that has the focus: a mnemonic missed must not change what
//   the box holds.
void InstallKeyboardAids();

#pragma once

// Shift+F10, the context-menu key of keyboards without a Menu key, opens the
// context menu of the control that has the focus, as the Menu key does: at
// the text cursor of a box (with the spelling suggestions when the cursor is
// on a marked word), in the middle of any other control. Installed on the
// application once.
void OpenContextMenusOnShiftF10();

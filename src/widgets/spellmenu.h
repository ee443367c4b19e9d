#pragma once

#include <QObject>

class Messenger;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class SpellingService;

// Spelling in a box: the underline (SpellHighlighter for a multi-line box,
// LineSpellMarker for a one-line box) and, on the context menu of a
// misspelt word, up to eight suggestions, "Add to Dictionary" and "Ignore"
// above the box's usual entries. Choosing a suggestion replaces the word as
// one undo step; a suggestion that would take the box past its maximum
// length is shown but cannot be chosen. The menu opens from the mouse at
// the word clicked, and from the keyboard (the menu key, Shift+F10) at the
// word the cursor is in.
void AttachSpelling(QPlainTextEdit* box, SpellingService& service, Messenger& messenger);
void AttachSpelling(QLineEdit* box, SpellingService& service, Messenger& messenger);

// The context menu a box with spelling shows for the word at position
// (counted in the box's text); the caller owns it. Tests use it to look at
// the menu without opening it.
QMenu* SpellingMenu(QPlainTextEdit* box, int position, SpellingService& service,
                    Messenger& messenger);
QMenu* SpellingMenu(QLineEdit* box, int position, SpellingService& service, Messenger& messenger);

// The spelling entries carry these object names.
inline constexpr char kAddToDictionaryName[] = "spellAddToDictionary";
inline constexpr char kIgnoreName[] = "spellIgnore";
inline constexpr char kSuggestionName[] = "spellSuggestion";

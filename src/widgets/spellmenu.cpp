/*
 * Builds the context menu of a text box with spelling entries on top, and hooks it to the box's
 * menu events. Attaching a box creates its underliner and a filter that catches the menu event,
 * finds the text position it means and shows the menu built for that position. The box's own
 * standard menu is the base; the spelling entries join it only when the service is on, the box can
 * be edited and the position touches a misspelt word. The entries capture the word as it was when
 * the menu was built, so a replacement compares the text again before it changes anything.
 */
#include "widgets/spellmenu.h"

#include "core/messenger.h"
#include "spelling/spellingservice.h"
#include "spelling/wordsplitter.h"
#include "widgets/limitedlineedit.h"
#include "widgets/limitedtextedit.h"
#include "widgets/linespellmarker.h"
#include "widgets/spellhighlighter.h"

#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextBlock>

#include <functional>
#include <limits>

namespace {
// The checked word of text at position, if it is misspelt.
WordSpan MisspeltWordAt(SpellingService& service, const QString& text, qsizetype position)
{
    // The cursor just after a word, as after typing it, is at that word.
    for (const WordSpan& span : CheckedWords(text)) {
        // The first word touching the position decides: if it is spelt right, the search ends with
        // an empty span, and later words are not tried.
        if (span.touches(position))
            return service.IsMisspelt(text.sliced(span.start, span.length)) ? span : WordSpan{};
    }
    return {};
}

// Puts the spelling entries above the box's own. room: how many characters
// the box may still grow by.
void AddEntries(QMenu* menu, SpellingService* service, Messenger* messenger, const QString& word,
                int room, const std::function<void(const QString&)>& replace)
{
    // Noted before anything is added, since the new entries go in front of it. In an empty menu it
    // is null, so the entries are appended and need no closing separator.
    QAction* first = menu->actions().isEmpty() ? nullptr : menu->actions().first();
    QList<QAction*> entries;
    const QStringList suggestions = service->Suggestions(word);
    for (const QString& suggestion : suggestions) {
        auto* action = new QAction(suggestion, menu);
        action->setObjectName(QString::fromLatin1(kSuggestionName));
        // Only the growth counts: replacing 4 letters by 6 needs room for 2, so with room 1 the
        // entry is greyed. A suggestion no longer than the word fits even when room is 0.
        action->setEnabled(suggestion.size() - word.size() <= room);
        QObject::connect(action, &QAction::triggered, menu,
                         [replace, suggestion] { replace(suggestion); });
        entries.append(action);
    }
    if (suggestions.isEmpty()) {
        auto* none = new QAction(QStringLiteral("No Suggestions"), menu);
        none->setEnabled(false);
        entries.append(none);
    }
    auto* separator = new QAction(menu);
    separator->setSeparator(true);
    entries.append(separator);
    auto* add = new QAction(QStringLiteral("Add to Dictionary"), menu);
    add->setObjectName(QString::fromLatin1(kAddToDictionaryName));
    // The word is copied, but service and messenger are held as pointers, so both must outlive the
    // menu.
    QObject::connect(add, &QAction::triggered, menu,
                     [service, messenger, word] { service->AddWord(word, *messenger); });
    auto* ignore = new QAction(QStringLiteral("Ignore"), menu);
    ignore->setObjectName(QString::fromLatin1(kIgnoreName));
    QObject::connect(ignore, &QAction::triggered, menu, [service, word] { service->Ignore(word); });
    entries << add << ignore;
    if (first) {
        auto* last = new QAction(menu);
        last->setSeparator(true);
        entries.append(last);
    }
    menu->insertActions(first, entries);
}

// A box without a limit of its own has endless room. Text already past the limit gives 0 rather
// than a negative number, so suggestions of equal length stay enabled.
int RoomIn(const QPlainTextEdit* box)
{
    const auto* limited = qobject_cast<const LimitedTextEdit*>(box);
    if (!limited || limited->MaxTyped() <= 0)
        return std::numeric_limits<int>::max();
    return std::max(0, limited->MaxTyped() - limited->CountedLength());
}

// The limit of a LimitedLineEdit goes before Qt's maxLength, which serves when that limit is
// absent or not positive.
int RoomIn(const QLineEdit* box)
{
    const auto* limited = qobject_cast<const LimitedLineEdit*>(box);
    const int max = limited && limited->MaxTyped() > 0 ? limited->MaxTyped() : box->maxLength();
    return std::max(0, max - int(box->text().size()));
}

// Opens the box's menu where the event asks for it.
class MenuOpener : public QObject
{
public:
    // The box is the parent, so the filter and what its function captures go when the box does.
    MenuOpener(QWidget* box, std::function<QMenu*(QContextMenuEvent*)> make)
        : QObject(box), make_(std::move(make))
    {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::ContextMenu)
            return false;
        auto* menuEvent = static_cast<QContextMenuEvent*>(event);
        // exec runs an event loop of its own, in which the menu may be destroyed; the pointer is
        // then null and the delete does nothing.
        QPointer<QMenu> menu = make_(menuEvent);
        menu->exec(menuEvent->globalPos());
        delete menu;
        // Reporting the event as handled keeps the box from opening its standard menu as well.
        return true;
    }

private:
    std::function<QMenu*(QContextMenuEvent*)> make_;
};

} // namespace

QMenu* SpellingMenu(QPlainTextEdit* box, int position, SpellingService& service,
                    Messenger& messenger)
{
    QTextCursor at(box->document());
    // The character count includes the closing paragraph mark, so the last valid position is one
    // less: an empty document counts 1 and allows only 0.
    at.setPosition(std::clamp(position, 0, box->document()->characterCount() - 1));
    QMenu* menu = box->createStandardContextMenu(box->cursorRect(at).center());
    if (!service.IsOn() || box->isReadOnly())
        return menu;
    const QTextBlock block = at.block();
    const WordSpan span = MisspeltWordAt(service, block.text(), at.positionInBlock());
    if (span.isEmpty())
        return menu;
    // The span counts from the start of its line, the cursor from the start of the document: a
    // word at 5 in a block that begins at 20 starts at 25.
    const int start = block.position() + int(span.start);
    const QString word = block.text().sliced(span.start, span.length);
    QPointer<QPlainTextEdit> target = box;
    AddEntries(menu, &service, &messenger, word, RoomIn(box),
               [target, start, word](const QString& suggestion) {
                   if (!target)
                       return;
                   QTextCursor cursor(target->document());
                   cursor.setPosition(start);
                   cursor.setPosition(start + int(word.size()), QTextCursor::KeepAnchor);
                   // The box may have changed while the menu was open.
                   if (cursor.selectedText() != word)
                       return;
                   cursor.beginEditBlock();
                   cursor.insertText(suggestion);
                   cursor.endEditBlock();
                   // After the insertion the cursor stands behind the suggestion, and the box's
                   // own cursor is moved there.
                   target->setTextCursor(cursor);
               });
    return menu;
}

QMenu* SpellingMenu(QLineEdit* box, int position, SpellingService& service, Messenger& messenger)
{
    auto* limited = qobject_cast<LimitedLineEdit*>(box);
    QMenu* menu = limited ? limited->CreateContextMenu() : box->createStandardContextMenu();
    if (!service.IsOn() || box->isReadOnly())
        return menu;
    const QString text = box->text();
    const WordSpan span = MisspeltWordAt(service, text, position);
    if (span.isEmpty())
        return menu;
    const int start = int(span.start);
    const QString word = text.sliced(span.start, span.length);
    QPointer<QLineEdit> target = box;
    AddEntries(menu, &service, &messenger, word, RoomIn(box),
               [target, start, word](const QString& suggestion) {
                   // mid gives an empty string when the text has become shorter than start, so the
                   // comparison fails; sliced would need a valid range.
                   if (!target || target->text().mid(start, word.size()) != word)
                       return;
                   // Moving the cursor closes the line edit's current undo step, so
                   // the replacement is one step of its own.
                   target->setCursorPosition(start);
                   target->setSelection(start, int(word.size()));
                   target->insert(suggestion);
                   // The insertion already leaves the cursor behind the suggestion, and setting it
                   // there again would be no move. Going by way of the start makes it one, so that
                   // later typing begins a new undo step.
                   target->setCursorPosition(start);
                   target->setCursorPosition(start + int(suggestion.size()));
               });
    return menu;
}

void AttachSpelling(QPlainTextEdit* box, SpellingService& service, Messenger& messenger)
{
    new SpellHighlighter(box, service);
    // Service and messenger are captured by reference and must live as long as the box.
    const auto make = [box, &service, &messenger](QContextMenuEvent* event) {
        // A mouse event comes through the viewport, whose coordinates cursorForPosition expects.
        // For any other reason the point is ignored and the text cursor decides.
        const int position = event->reason() == QContextMenuEvent::Mouse
                                 ? box->cursorForPosition(event->pos()).position()
                                 : box->textCursor().position();
        return SpellingMenu(box, position, service, messenger);
    };
    // The mouse's menu event reaches the viewport, the keyboard's the box.
    box->viewport()->installEventFilter(new MenuOpener(box->viewport(), make));
    box->installEventFilter(new MenuOpener(box, make));
}

void AttachSpelling(QLineEdit* box, SpellingService& service, Messenger& messenger)
{
    new LineSpellMarker(box, service);
    // A line edit has no viewport, so one filter receives both the mouse's and the keyboard's
    // events.
    box->installEventFilter(
        new MenuOpener(box, [box, &service, &messenger](QContextMenuEvent* event) {
            const int position = event->reason() == QContextMenuEvent::Mouse
                                     ? box->cursorPositionAt(event->pos())
                                     : box->cursorPosition();
            return SpellingMenu(box, position, service, messenger);
        }));
}

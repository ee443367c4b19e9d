/*
 * Gives the window of a tab widget its keys: stepping to the next or previous tab, going straight
 * to a numbered one, and reaching a labelled box on a page not in front by its Alt letter.
 * AddTabKeys sets all of them up once, from the tabs, labels and letters present at that moment.
 * So it must be called when the pages are complete and the tab widget already stands in its final
 * window; pages added or reordered later are not followed.
 */
#include "widgets/tabkeys.h"

#include "widgets/mnemonic.h"

#include <QHash>
#include <QKeySequence>
#include <QLabel>
#include <QShortcut>
#include <QTabWidget>

#include <algorithm>
#include <functional>

namespace {
// One digit key for each, Alt+1 to Alt+9; tabs beyond these are reached by stepping.
constexpr int kNumberedTabs = 9;

void Step(QTabWidget* tabs, int by)
{
    // Adding count keeps the sum from going negative: with three tabs, a step of -1 from tab 0
    // gives (0 - 1 + 3) % 3 = 2, the last one.
    const int count = tabs->count();
    if (count > 0)
        tabs->setCurrentIndex((tabs->currentIndex() + by + count) % count);
}

void Bind(QTabWidget* tabs, const QList<QKeySequence>& keys, const QString& name,
          const std::function<void()>& act)
{
    for (qsizetype i = 0; i < keys.size(); ++i) {
        auto* shortcut = new QShortcut(keys[i], tabs->window());
        // Each named apart: keyNextTab, keyNextTab2, ...
        shortcut->setObjectName(i == 0 ? name : name + QString::number(i + 1));
        // The shortcut belongs to the window, but the connection ends with tabs, so act is not run
        // on a destroyed tab widget.
        QObject::connect(shortcut, &QShortcut::activated, tabs, act);
    }
}

// The first control of a page that Tab reaches.
QWidget* FirstControl(QWidget* page)
{
    // The focus chain is a ring through the whole window, so widgets outside the page are passed
    // over and the walk ends on coming back to the page.
    for (QWidget* w = page->nextInFocusChain(); w != page; w = w->nextInFocusChain()) {
        if (page->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() &&
            !w->isHidden())
            return w;
    }
    return nullptr;
}

void ShowNumbered(QTabWidget* tabs, int index)
{
    tabs->setCurrentIndex(index);
    QWidget* page = tabs->widget(index);
    QWidget* focus = tabs->window()->focusWidget();
    // A focus already inside the page stays where it is.
    if (focus && page->isAncestorOf(focus))
        return;
    // The control that last had the page's focus goes before the first one. Without either, the
    // focus is left alone.
    if (QWidget* first = page->focusWidget() ? page->focusWidget() : FirstControl(page))
        first->setFocus(Qt::ShortcutFocusReason);
}

// The mnemonic letters of the labels on each page that lead to a box.
QList<QHash<QChar, QLabel*>> LettersByPage(const QTabWidget* tabs)
{
    QList<QHash<QChar, QLabel*>> pages;
    for (int i = 0; i < tabs->count(); ++i) {
        QHash<QChar, QLabel*> letters;
        for (QWidget* control : MnemonicControls(tabs->widget(i))) {
            auto* label = qobject_cast<QLabel*>(control);
            const QChar letter = label ? MnemonicOf(label->text()) : QChar();
            // When two labels of a page share a letter, the later one replaces the earlier.
            if (!letter.isNull())
                letters.insert(letter, label);
        }
        pages.append(letters);
    }
    return pages;
}

// Every mnemonic letter of a page, buttons' too: the keys in sight there.
QSet<QChar> AllLetters(QWidget* page)
{
    QSet<QChar> letters;
    for (QWidget* control : MnemonicControls(page)) {
        const auto* label = qobject_cast<QLabel*>(control);
        const QString text = label ? label->text() : control->property("text").toString();
        if (const QChar letter = MnemonicOf(text); !letter.isNull())
            letters.insert(letter);
    }
    return letters;
}

// For each letter of a box's label on some page, a key that is on only
// while the page in front has no control with that letter; it reaches the
// first such box on the pages after the one in front.
void ReachHiddenBoxes(QTabWidget* tabs)
{
    const QList<QHash<QChar, QLabel*>> byPage = LettersByPage(tabs);
    QList<QSet<QChar>> inSight;
    QSet<QChar> letters;
    for (int i = 0; i < tabs->count(); ++i) {
        inSight.append(AllLetters(tabs->widget(i)));
        for (auto it = byPage[i].cbegin(); it != byPage[i].cend(); ++it)
            letters.insert(it.key());
    }
    // A set has no fixed order; sorting creates the shortcuts in the same order every time.
    QList<QChar> sorted(letters.begin(), letters.end());
    std::sort(sorted.begin(), sorted.end());
    QList<std::pair<QChar, QShortcut*>> keys;
    for (QChar letter : sorted) {
        // Qt's key codes for the Latin letters are those of the capitals, hence toUpper.
        const QKeySequence key(Qt::ALT | Qt::Key(letter.toUpper().unicode()));
        auto* shortcut = new QShortcut(key, tabs->window());
        shortcut->setObjectName(QStringLiteral("keyHiddenTab_") + letter);
        QObject::connect(shortcut, &QShortcut::activated, tabs, [tabs, byPage, letter] {
            const int count = tabs->count();
            // Starts after the page in front and wraps round without returning to it: of four tabs
            // with 2 in front, it tries 3, 0 and 1.
            for (int step = 1; step < count; ++step) {
                const int page = (tabs->currentIndex() + step) % count;
                if (QLabel* label = byPage[page].value(letter)) {
                    FocusBox(label->buddy());
                    return;
                }
            }
        });
        keys.append({letter, shortcut});
    }
    auto follow = [keys, inSight](int current) {
        // Two enabled shortcuts on one key are ambiguous to Qt and neither is activated, so this
        // one gives way to a letter in sight. A current of -1 means no page, and must not be used
        // as an index.
        for (const auto& [letter, shortcut] : keys)
            shortcut->setEnabled(current < 0 || !inSight[current].contains(letter));
    };
    QObject::connect(tabs, &QTabWidget::currentChanged, tabs, follow);
    // The signal reports only later changes, so the first state is set here.
    follow(tabs->currentIndex());
}
} // namespace

// Keeps to the same bound as AddTabKeys, so the digits match the keys bound there: three tabs give
// 1, 2 and 3.
QSet<QChar> TabDigits(const QTabWidget* tabs)
{
    QSet<QChar> digits;
    for (int i = 0; i < std::min(tabs->count(), kNumberedTabs); ++i)
        digits.insert(QChar(u'1' + i));
    return digits;
}

void AddTabKeys(QTabWidget* tabs)
{
    Bind(tabs, {QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)},
         QStringLiteral("keyNextTab"), [tabs] { Step(tabs, 1); });
    // Qt may report Shift+Tab as Backtab or as Tab with Shift, so both forms are bound.
    Bind(tabs,
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
          QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
          QKeySequence(Qt::CTRL | Qt::Key_PageUp)},
         QStringLiteral("keyPreviousTab"), [tabs] { Step(tabs, -1); });
    for (int i = 0; i < std::min(tabs->count(), kNumberedTabs); ++i) {
        const QKeySequence key(Qt::ALT | Qt::Key(Qt::Key_1 + i));
        Bind(tabs, {key}, QStringLiteral("keyTab%1").arg(i + 1),
             [tabs, i] { ShowNumbered(tabs, i); });
        tabs->setTabToolTip(i, QStringLiteral("%1 shows this tab; Ctrl+Tab the next one")
                                   .arg(key.toString(QKeySequence::NativeText)));
    }
    ReachHiddenBoxes(tabs);
}

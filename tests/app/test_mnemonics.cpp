#include "app/menucontrols.h"
#include "appfixture.h"
#include "filebytes.h"
#include "model/authorcontrols.h"
#include "model/programcontrols.h"
#include "model/sharednames.h"
#include "widgets/mnemonic.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QShortcutEvent>
#include <QTabWidget>
#include <QtTest>

#include <map>

using namespace Qt::StringLiterals;

namespace {

// The letter after the one & that marks a mnemonic, lower case, or none.
QChar Mnemonic(const QString& text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) == u'&') {
            if (text.at(i + 1) != u'&')
                return text.at(i + 1).toLower();
            ++i;
        }
    }
    return QChar();
}

QString TextOf(const QWidget* w)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        return button->text();
    return static_cast<const QLabel*>(w)->text();
}

QString Describe(const QWidget* w)
{
    return w->objectName() + u" \""_s + TextOf(w) + u"\""_s;
}

// Every control seen now that a mnemonic should reach: the buttons with a
// caption and the labels of a box.
QList<QWidget*> VisibleControls(QWidget* window)
{
    QList<QWidget*> controls;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisible())
            continue;
        if (auto* button = qobject_cast<QAbstractButton*>(w); button && !button->text().isEmpty())
            controls << w;
        else if (auto* label = qobject_cast<QLabel*>(w);
                 label && label->buddy() && label->buddy()->focusPolicy() != Qt::NoFocus)
            controls << w;
    }
    return controls;
}

QString AccessibleName(QWidget* w)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
    return face ? face->text(QAccessible::Name) : QString();
}

// Takes the shortcut events a button's mnemonic sends it, so that the key
// reaches the button without clicking it: a click would run the button's
// action, and a click by key holds the button down for 100 ms before it
// lets go, which for the hundred buttons pressed here added up to seconds.
// The button itself clicks on an event that reached it alone and only moves
// the focus on an ambiguous one.
class ShortcutCatcher : public QObject
{
public:
    explicit ShortcutCatcher(QWidget* button) : button_(button)
    {
        button_->installEventFilter(this);
    }
    ~ShortcutCatcher() override { button_->removeEventFilter(this); }

    int reachedAlone = 0;
    int ambiguous = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != button_ || event->type() != QEvent::Shortcut)
            return false;
        ++(static_cast<QShortcutEvent*>(event)->isAmbiguous() ? ambiguous : reachedAlone);
        return true;
    }

private:
    QWidget* button_;
};

} // namespace

class TestMnemonics : public QObject
{
    Q_OBJECT

    AppFixture app_;

    QWidget* Window(const QString& name) const { return app_.Screen(name); }

    // Shows the window alone and in front, as the program shows a screen.
    void Front(QWidget* window)
    {
        for (const QString& name :
             {MenuControls::Window, AuthorControls::Window, ProgramControls::Window}) {
            if (Window(name) != window)
                Window(name)->hide();
        }
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
    }

    // Checks what is seen together now: mnemonics unique, the text the
    // caption plus one &, a control without a mnemonic left only where no
    // letter or digit of its caption is free (or, for a label, where another
    // label of the same box has one), and Alt+letter reaching it. Labels
    // left without a letter have a key of their own (test_keyreach).
    void CheckVisible(QWidget* window, const QString& where)
    {
        const QList<QWidget*> controls = VisibleControls(window);
        QVERIFY2(!controls.isEmpty(), qPrintable(where));
        std::map<QChar, QWidget*> byLetter;
        for (QWidget* w : controls) {
            const QString text = TextOf(w);
            QVERIFY2(text.count(u'&') - 2 * text.count(u"&&"_s) <= 1, qPrintable(Describe(w)));
            // The reader and the marks line read the caption without its &.
            QVERIFY2(!AccessibleName(w).contains(u'&'), qPrintable(Describe(w)));
            const QChar letter = Mnemonic(text);
            if (letter.isNull())
                continue;
            QVERIFY2(letter.unicode() < 128 && letter.isLetterOrNumber(), qPrintable(Describe(w)));
            const auto [it, fresh] = byLetter.emplace(letter, w);
            QVERIFY2(fresh,
                     qPrintable(where + u": "_s + Describe(w) + u" and "_s + Describe(it->second)));
        }
        QSet<QWidget*> reached;
        for (const auto& [letter, w] : byLetter) {
            if (auto* label = qobject_cast<QLabel*>(w))
                reached.insert(label->buddy());
        }
        for (QWidget* w : controls) {
            if (!Mnemonic(TextOf(w)).isNull())
                continue;
            // A group's heading may leave its letter to the label of the
            // box both lead to.
            if (auto* label = qobject_cast<QLabel*>(w); label && reached.contains(label->buddy()))
                continue;
            // Alt+1 to Alt+9 show the tabs of a window that has them.
            const bool tabDigits = window->findChild<QTabWidget*>();
            for (QChar c : WithoutMnemonic(TextOf(w))) {
                if (c.unicode() < 128 && c.isLetterOrNumber() &&
                    !(tabDigits && c >= u'1' && c <= u'9'))
                    QVERIFY2(byLetter.count(c.toLower()),
                             qPrintable(Describe(w) + u" could have "_s + c));
            }
        }
        for (const auto& [letter, w] : byLetter)
            Press(window, letter, w);
    }

    void Press(QWidget* window, QChar letter, QWidget* control)
    {
        const auto key = Qt::Key(letter.toUpper().unicode());
        if (auto* label = qobject_cast<QLabel*>(control)) {
            QWidget* buddy = label->buddy();
            if (!buddy->isEnabled())
                return; // a box shown unavailable takes no focus
            window->setFocus();
            QTest::keyClick(window, key, Qt::AltModifier);
            QWidget* target = buddy->focusProxy() ? buddy->focusProxy() : buddy;
            QTRY_VERIFY2(QApplication::focusWidget() == target, qPrintable(Describe(control)));
            return;
        }
        auto* button = static_cast<QAbstractButton*>(control);
        if (!button->isEnabled())
            return;
        const ShortcutCatcher caught(button);
        QTest::keyClick(window, key, Qt::AltModifier);
        QVERIFY2(caught.reachedAlone == 1 && caught.ambiguous == 0, qPrintable(Describe(control)));
    }

private Q_SLOTS:
    void initTestCase()
    {
        app_.WriteFile(u"author.qmb"_s, NvLine("LINK", "   42"));
        QVERIFY(app_.Start());
    }

    void everyControlHasItsOwnMnemonic_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::newRow("menu") << MenuControls::Window;
        QTest::newRow("author") << AuthorControls::Window;
        QTest::newRow("program") << ProgramControls::Window;
    }

    void everyControlHasItsOwnMnemonic()
    {
        QFETCH(QString, screen);
        QWidget* window = Window(screen);
        Front(window);
        auto* tabs = window->findChild<QTabWidget*>();
        if (!tabs) {
            CheckVisible(window, screen);
            return;
        }
        const int shown = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            CheckVisible(window, screen + u" "_s + tabs->tabText(i));
        }
        tabs->setCurrentIndex(shown);
    }

    // The letters stay where they are from one run to the next; the visible
    // text is the caption letter for letter.
    void lettersAreStable_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        auto row = [](const QString& screen, const QString& control, const char* text) {
            QTest::newRow(qPrintable(control)) << screen << control << QString::fromUtf8(text);
        };
        row(MenuControls::Window, MenuControls::AuthMaint, "&Author Maintenance");
        row(MenuControls::Window, MenuControls::DictionaryLabel, "&Spelling:");
        row(AuthorControls::Window, SharedNames::Check, "Chec&k");
        row(AuthorControls::Window, "Label4", "Name - &Fiorst");
        row(ProgramControls::Window, ProgramControls::Export, "E&xport\u2026");
        row(ProgramControls::Window, "lblScreens", "   &Screens..");
        row(ProgramControls::Window, ProgramControls::SaveDiz, "&Save FILE_ID.DIZ\u2026");
    }

    void lettersAreStable()
    {
        QFETCH(QString, screen);
        QFETCH(QString, control);
        QFETCH(QString, text);
        auto* w = Window(screen)->findChild<QWidget*>(control);
        QVERIFY2(w, qPrintable(control));
        QCOMPARE(TextOf(w), text);
    }
};

QTEST_MAIN(TestMnemonics)
#include "test_mnemonics.moc"
/*
 * Compares grabbed pictures of controls to check how the program's style draws them. For the
 * focus, a control is grabbed while another one has the focus and again with the focus on it,
 * under a FocusRecorder: the focus state must reach the style and the pixels must change. For tab
 * panels and scroll bars, the same widget is drawn through FocusStyle and through a plain proxy of
 * the same base, and the images must be equal. The screens belong to one AppFixture started once
 * for the run, so a test brings its window to the front before it moves the focus.
 */
#include "app/menucontrols.h"
#include "appfixture.h"
#include "child.h"
#include "model/authorcontrols.h"
#include "model/programcontrols.h"
#include "samplefiles.h"
#include "widgets/focusstyle.h"
#include "widgets/tabpanel.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QtTest>

using namespace Qt::StringLiterals;

// The keyboard focus is drawn on every kind of control of the screens,
// however it came there, and never on a box that only shows a value.

namespace {

// Passes everything to the program's style and notes whether any part of
// the control was drawn with the focus shown.
class FocusRecorder : public QProxyStyle
{
public:
    // The proxy takes ownership of the FocusStyle given to it, so both go together when the
    // recorder ends.
    FocusRecorder() : QProxyStyle(new FocusStyle) {}

    // Mutable because the drawing functions that set it are const. Nothing resets it: once true it
    // stays true for the life of the recorder, so each row of the test makes a new one.
    mutable bool sawFocus = false;

    void drawPrimitive(PrimitiveElement e, const QStyleOption* o, QPainter* p,
                       const QWidget* w) const override
    {
        Note(o);
        QProxyStyle::drawPrimitive(e, o, p, w);
    }
    void drawControl(ControlElement e, const QStyleOption* o, QPainter* p,
                     const QWidget* w) const override
    {
        Note(o);
        QProxyStyle::drawControl(e, o, p, w);
    }
    void drawComplexControl(ComplexControl c, const QStyleOptionComplex* o, QPainter* p,
                            const QWidget* w) const override
    {
        Note(o);
        QProxyStyle::drawComplexControl(c, o, p, w);
    }

private:
    // Called before each of the three kinds of drawing is passed on, since styles differ in which
    // of them draws a control's focus.
    void Note(const QStyleOption* o) const
    {
        // Both flags must be set in the same option. State_HasFocus alone means that the control
        // has the focus but that it need not be shown, so a control drawn with just that flag
        // leaves sawFocus false.
        const State shown = State_HasFocus | State_KeyboardFocusChange;
        sawFocus = sawFocus || (o->state & shown) == shown;
    }
};

// Where a box's text cursor or typing area stands, which focus changes for
// reasons of its own; the focus mark is looked for outside it.
QRect TypingArea(QWidget* control)
{
    // The rectangle of the text cursor, two pixels wider on each side so that the edge of a drawn
    // cursor is left out as well. The rest of the line still counts in the comparison.
    if (auto* line = qobject_cast<QLineEdit*>(control))
        return line->inputMethodQuery(Qt::ImCursorRectangle).toRect().adjusted(-2, -2, 2, 2);
    if (auto* text = qobject_cast<QPlainTextEdit*>(control))
        return text->viewport()->geometry();
    // A combo box has a line edit only when it is editable; a plain drop-down list falls through
    // to the empty rectangle and is compared whole.
    if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->lineEdit())
        return combo->lineEdit()->geometry();
    // An empty rectangle contains no point, so nothing is skipped.
    return QRect();
}

// Whether the two pictures of the control differ anywhere outside skip.
bool DifferOutside(const QImage& a, const QImage& b, const QRect& skip, qreal scale)
{
    // Pictures of different sizes count as different, and past this test the same x and y are
    // valid in both.
    if (a.size() != b.size())
        return true;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            // The images are in device pixels but skip is in the widget's own coordinates. At a
            // scale of 2, pixel 51 of the image belongs to widget column 51 / 2 = 25.
            if (skip.contains(QPoint(int(x / scale), int(y / scale))))
                continue;
            if (a.pixel(x, y) != b.pixel(x, y))
                return true;
        }
    }
    return false;
}

} // namespace

// The test functions share app_, so the open tab, the focus and the visible window carry over from
// one row to the next; each test sets those it depends on.
class TestFocusVisible : public QObject
{
    Q_OBJECT

    AppFixture app_;

    QWidget* Screen(const QString& name) const { return app_.Screen(name); }

    // Hides the other two screens and waits until the window is active, because a widget gets
    // hasFocus() only in the active window. A failed QVERIFY here returns from Front alone; the
    // test that called it goes on, already marked as failed.
    void Front(QWidget* window)
    {
        for (QWidget* w : {Screen(MenuControls::Window), Screen(AuthorControls::Window),
                           Screen(ProgramControls::Window)}) {
            if (w != window)
                w->hide();
        }
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The author file is written before Start so that it is in the folder when the program
        // starts there.
        app_.WriteFile(u"author.qmb"_s, SampleAuthorFile());
        QVERIFY(app_.Start());
    }

    // Each row names a screen, the tab to open (-1 where there is none to choose), the control
    // under test, and another control on the same screen that can hold the focus while the first
    // is drawn without it.
    void focusIsDrawnOnEveryKindOfControl_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("elsewhere");
        QTest::newRow("button") << MenuControls::Window << -1 << MenuControls::ProgMaint
                                << MenuControls::Exit;
        QTest::newRow("author check box")
            << AuthorControls::Window << -1 << Facts(AuthorField::ASP).control
            << Facts(AuthorField::CIS).control;
        QTest::newRow("one-line box")
            << AuthorControls::Window << -1 << Facts(AuthorField::CIS).control
            << Facts(AuthorField::ASP).control;
        QTest::newRow("program check box")
            << ProgramControls::Window << 0 << Facts(ProgramField::ENVDOS).control
            << Facts(ProgramField::SHORTDESC).control;
        QTest::newRow("disk check box") << ProgramControls::Window << 0 << ProgramControls::HDReq
                                        << Facts(ProgramField::SHORTDESC).control;
        QTest::newRow("option button") << ProgramControls::Window << 0 << ProgramControls::RevAdd
                                       << Facts(ProgramField::SHORTDESC).control;
        QTest::newRow("class list")
            << ProgramControls::Window << 0 << Facts(ProgramField::CLASS1).control
            << Facts(ProgramField::SHORTDESC).control;
        QTest::newRow("program drop-down") << ProgramControls::Window << 0 << ProgramControls::Prog
                                           << Facts(ProgramField::SHORTDESC).control;
        // The name QTabWidget itself gives to its tab bar.
        QTest::newRow("tab bar") << ProgramControls::Window << 0 << u"qt_tabwidget_tabbar"_s
                                 << Facts(ProgramField::SHORTDESC).control;
        // With tab 3 open the focus waits in Prog, as a control on a page that is not shown could
        // not take it.
        QTest::newRow("section box") << ProgramControls::Window << 3
                                     << Facts(ProgramField::LONG).control << ProgramControls::Prog;
        QTest::newRow("format button")
            << ProgramControls::Window << 3 << u"cmdLDFmt"_s << ProgramControls::Prog;
    }

    void focusIsDrawnOnEveryKindOfControl()
    {
        QFETCH(QString, screen);
        QFETCH(int, tab);
        QFETCH(QString, control);
        QFETCH(QString, elsewhere);
        QWidget* window = Screen(screen);
        Front(window);
        if (tab >= 0)
            Child<QTabWidget>(window, ProgramControls::Tabs)->setCurrentIndex(tab);
        QWidget* target = Child(window, control);
        QWidget* other = Child(window, elsewhere);

        // The picture without the focus is taken after the other control really has it; the row
        // before may have left the focus on this target.
        other->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(other->hasFocus());
        const QImage plain = target->grab().toImage();

        // The focus put there by the program (as a mnemonic or the check
        // report does), not by Tab.
        FocusRecorder recorder;
        // A widget does not own the style set on it. The guard is declared after the recorder and
        // so runs before the recorder is destroyed, which keeps the control from pointing at a
        // dead style when a check below returns early.
        target->setStyle(&recorder);
        auto restore = qScopeGuard([target] { target->setStyle(nullptr); });
        target->setFocus(Qt::OtherFocusReason);
        // The focus may land on a child, as in an editable drop-down, where the line edit inside
        // takes it.
        QTRY_VERIFY(target->hasFocus() || target->isAncestorOf(QApplication::focusWidget()));
        const QImage focused = target->grab().toImage();
        // That the style was told of the focus does not prove that it drew anything, so the
        // pictures are compared as well.
        QVERIFY2(recorder.sawFocus, qPrintable(control));
        target->setStyle(nullptr);
        restore.dismiss();

        // The typing area is asked for after the focus has moved, so for a line edit it is the
        // cursor's present place. A change there alone does not pass.
        QVERIFY2(DifferOutside(plain, focused, TypingArea(target), plain.devicePixelRatio()),
                 qPrintable(control + u" draws no focus"_s));
    }

    // The panel of a tab widget is drawn in tiles; it looks as the style
    // draws it in one piece, whether the page stands over it (the region to
    // paint is then a ring) or not, small or large.
    void aTabPanelLooksAsTheStyleDrawsIt_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("opaquePages");
        QTest::newRow("small") << QSize(90, 80) << false;
        QTest::newRow("tall") << QSize(120, 400) << false;
        QTest::newRow("wide") << QSize(700, 120) << false;
        QTest::newRow("large") << QSize(800, 500) << false;
        QTest::newRow("large under an opaque page") << QSize(800, 500) << true;
    }

    void aTabPanelLooksAsTheStyleDrawsIt()
    {
        QFETCH(QSize, size);
        QFETCH(bool, opaquePages);
        // Both styles are made from the same base name, so what differs between the pictures comes
        // from FocusStyle.
        const QString base = QApplication::style()->name();
        FocusStyle tiled(base);
        QProxyStyle whole(base);
        QList<QImage> drawn;
        // The order fixes the result: drawn[0] is the tiled picture, drawn[1] the whole one. Both
        // styles are declared outside the loop and outlive the widgets that use them.
        for (QStyle* style : {static_cast<QStyle*>(&tiled), static_cast<QStyle*>(&whole)}) {
            QTabWidget tabs;
            tabs.setStyle(style);
            tabs.addTab(new QWidget, u"One"_s);
            tabs.addTab(new QWidget, u"Two"_s);
            if (opaquePages)
                PaintPagesOpaque(&tabs);
            tabs.resize(size);
            // The widget is laid out and counts as shown, but no window appears, so no window
            // manager can change the size the row asks for.
            tabs.setAttribute(Qt::WA_DontShowOnScreen);
            tabs.show();
            drawn.append(tabs.grab().toImage());
        }
        QCOMPARE(drawn[0], drawn[1]);
    }

    // A long scroll bar is drawn in tiles of an image; standing or lying, a
    // scroll bar looks as the style draws it in one piece.
    void aScrollBarLooksAsTheStyleDrawsIt_data()
    {
        // Positions run from 0 to 100, the range the test sets, so 0 and 100 put the handle
        // against either end of the groove.
        QTest::addColumn<Qt::Orientation>("orientation");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("position");
        QTest::newRow("short") << Qt::Vertical << QSize(14, 60) << 0;
        QTest::newRow("tall") << Qt::Vertical << QSize(14, 400) << 30;
        QTest::newRow("tall, at the top") << Qt::Vertical << QSize(14, 238) << 0;
        QTest::newRow("tall, at the end") << Qt::Vertical << QSize(16, 300) << 100;
        QTest::newRow("tall, wider") << Qt::Vertical << QSize(24, 517) << 55;
        QTest::newRow("wide") << Qt::Horizontal << QSize(780, 14) << 70;
        QTest::newRow("wide, at the end") << Qt::Horizontal << QSize(500, 16) << 100;
        QTest::newRow("wide, at the start") << Qt::Horizontal << QSize(643, 14) << 0;
    }

    void aScrollBarLooksAsTheStyleDrawsIt()
    {
        QFETCH(Qt::Orientation, orientation);
        QFETCH(QSize, size);
        QFETCH(int, position);
        const QString base = QApplication::style()->name();
        FocusStyle tiled(base);
        QProxyStyle whole(base);
        QList<QImage> drawn;
        for (QStyle* style : {static_cast<QStyle*>(&tiled), static_cast<QStyle*>(&whole)}) {
            QScrollBar bar(orientation);
            bar.setStyle(style);
            // The range comes before the value, because setValue keeps to the range in force: with
            // the default maximum of 99 a position of 100 would become 99.
            bar.setRange(0, 100);
            // The page step sets the handle's length: 20 / (100 + 20), a sixth of the groove,
            // unless the style's smallest handle is longer.
            bar.setPageStep(20);
            bar.setValue(position);
            bar.resize(size);
            bar.setAttribute(Qt::WA_DontShowOnScreen);
            bar.show();
            drawn.append(bar.grab().toImage());
        }
        QCOMPARE(drawn[0], drawn[1]);
    }

    // The author's number and name on the program screen show values only:
    // they take no focus, and drawn with it they look as they do without.
    void aReadOnlyBoxNeverLooksFocused()
    {
        QWidget* window = Screen(ProgramControls::Window);
        Front(window);
        for (const char* name : {"cfm3AuthNumber", "cfm3AuthName"}) {
            auto* box = Child<QLineEdit>(window, name);
            QVERIFY(box->isReadOnly());
            // This policy keeps Tab and clicks from giving the box the focus, but setFocus in code
            // still does, and the rest of the loop relies on that.
            QCOMPARE(box->focusPolicy(), Qt::NoFocus);
            Child(window, ProgramControls::RevReason)->setFocus(Qt::OtherFocusReason);
            QTRY_VERIFY(!box->hasFocus());
            const QImage plain = box->grab().toImage();
            box->setFocus(Qt::OtherFocusReason);
            QTRY_VERIFY(box->hasFocus());
            // The whole box is compared, with no typing area left out, so a text cursor would fail
            // the test too.
            QCOMPARE(box->grab().toImage(), plain);
        }
    }
};

// Makes the QApplication that widgets need and runs the private slots. The moc file is included
// below because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestFocusVisible)
#include "test_focusvisible.moc"

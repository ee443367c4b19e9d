/*
 * Measures the controls of the three screens as they are laid out on show. The fixture is started
 * once, with sample files and a program loaded, and shared by the rows; each row shows one window,
 * and for the program screen one tab, and hides it again. LeafControls picks the visible controls,
 * which must lie inside their window and parent, give labels and buttons the size they ask for,
 * and not overlap in any pair. A row that changes the File_id.Diz text puts the old text back for
 * the next one.
 */
#include "app/menucontrols.h"
#include "appfixture.h"
#include "model/authorcontrols.h"
#include "model/programcontrols.h"
#include "samplefiles.h"
#include "teststrings.h"
#include "widgets/formscroll.h"
#include "widgets/limitedtextedit.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

using namespace Qt::StringLiterals;

// Every label, button, check box and option button of the three screens has
// the room its text asks for, and no control covers another. Run at the
// default scale and again with QT_SCALE_FACTOR=2.

namespace {

QRect InWindow(QWidget* w)
{
    // Window coordinates let controls with different parents be compared; geometry() alone is
    // relative to the parent.
    return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size());
}

QString Describe(QWidget* w)
{
    // Reads like: name "text" 80x24. A widget without a name is given by its class, and one
    // without a text property has empty quotes.
    return u"%1 \"%2\" %3x%4"_s
        .arg(w->objectName().isEmpty() ? S(w->metaObject()->className()) : w->objectName(),
             w->property("text").toString())
        .arg(w->width())
        .arg(w->height());
}

bool IsControl(const QWidget* w)
{
    // A form's scroll area only holds the controls.
    if (qobject_cast<const FormScroll*>(w))
        return false;
    // A kind of widget not named here is neither measured nor looked at for overlaps, so a new
    // kind has to be added.
    return qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w) ||
           qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QTabBar*>(w);
}

// The visible controls of the window that are not part of another control
// (the line edit of a drop-down, the scroll bars of a box).
QList<QWidget*> LeafControls(QWidget* window)
{
    QList<QWidget*> leaves;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // Controls on tabs not in front are not visible and drop out here, which is why each tab
        // has its own row.
        if (!w->isVisible() || !IsControl(w))
            continue;
        bool inner = false;
        // Looks at each parent below the window. A control inside another one would count as
        // covering it, so the outer one alone is kept.
        for (QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
            inner = inner || IsControl(p);
        if (!inner)
            leaves << w;
    }
    return leaves;
}

} // namespace

class TestLayoutFit : public QObject
{
    Q_OBJECT

    AppFixture app_;

    QWidget* Screen(const QString& name) const { return app_.Screen(name); }

private Q_SLOTS:
    // Runs once before the rows. The files must be in place before Start and before the program is
    // asked for by name.
    void initTestCase()
    {
        app_.WriteFile(u"author.qmb"_s, SampleAuthorFile());
        app_.WriteFile(u"addrbook.qmb"_s, SampleProgramFile());
        QVERIFY(app_.Start());
        // The program screen with a program in it, as after Get Program.
        QTest::mouseClick(app_.controller->Menu()->findChild<QPushButton*>(MenuControls::ProgMaint),
                          Qt::LeftButton);
        QWidget* program = app_.controller->Program();
        program->findChild<QComboBox*>(ProgramControls::Prog)->setEditText(u"ADDRBOOK"_s);
        QTest::mouseClick(program->findChild<QPushButton*>(ProgramControls::GetProgram),
                          Qt::LeftButton);
        // Confirms that the program was really loaded; otherwise the rows would measure a screen
        // without its data.
        QCOMPARE(app_.session.ProgramState, qint16(2));
        program->hide();
        QVERIFY(app_.messenger.messages.isEmpty());
    }

    void controlsFitAndDoNotOverlap_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("fileIdDiz");
        // A tab of -1 means that the window has no tabs to switch.
        QTest::newRow("menu") << MenuControls::Window << -1 << QString();
        QTest::newRow("author") << AuthorControls::Window << -1 << QString();
        const QStringList tabs = {u"General"_s,      u"Zips/Screen"_s,  u"File_id.Diz"_s,
                                  u"Long Desc."_s,   u"Keywords"_s,     u"Registration"_s,
                                  u"Installation"_s, u"Vendor Insts"_s, u"Permissions"_s};
        // The names serve as row titles; the tab is chosen by position, so the list must follow
        // the order of the tabs.
        for (int i = 0; i < tabs.size(); ++i)
            QTest::newRow(qPrintable(tabs[i])) << ProgramControls::Window << i << QString();
        // The longest counter texts: far beyond the ten lines, on a long line.
        QString over;
        for (int i = 1; i <= 120; ++i)
            over += u"line %1 of a text that runs well past the end\r\n"_s.arg(i);
        QTest::newRow("File_id.Diz over capacity") << ProgramControls::Window << 2 << over;
    }

    void controlsFitAndDoNotOverlap()
    {
        QFETCH(QString, screen);
        QFETCH(int, tab);
        QFETCH(QString, fileIdDiz);
        QWidget* window = Screen(screen);
        auto* box = window->findChild<LimitedTextEdit*>(Facts(ProgramField::FIDDIZ).control);
        // The box is null on a screen without this field. The guard below runs also when a failed
        // check leaves the test early, so the long text does not reach later rows.
        const QString before = box ? box->Text() : QString();
        auto restore = qScopeGuard([&] {
            if (box)
                box->SetTextWhole(before);
        });
        if (tab >= 0)
            window->findChild<QTabWidget*>(ProgramControls::Tabs)->setCurrentIndex(tab);
        if (!fileIdDiz.isEmpty()) {
            box->SetTextWhole(fileIdDiz);
            // The text ends with a line break, so End stops on the empty line after it, and Up
            // goes back onto a line with text.
            box->moveCursor(QTextCursor::End);
            box->moveCursor(QTextCursor::Up);
        }
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto hide = qScopeGuard([window] { window->hide(); });
        // Delivers the layout requests still waiting, so that the sizes read below are final.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);

        const QList<QWidget*> leaves = LeafControls(window);
        QVERIFY(leaves.size() >= 3);
        int checked = 0;
        for (QWidget* w : leaves) {
            const QRect r = InWindow(w);
            QVERIFY2(window->rect().contains(r), qPrintable(Describe(w)));
            // A control can lie inside the window and still be cut off by its parent, so both are
            // checked.
            QVERIFY2(w->parentWidget()->rect().contains(w->geometry()), qPrintable(Describe(w)));
            if (!qobject_cast<QLabel*>(w) && !qobject_cast<QAbstractButton*>(w))
                continue;
            ++checked;
            QSize need = w->sizeHint();
            auto* label = qobject_cast<QLabel*>(w);
            // The height of a wrapped label depends on its width, so it is asked for at the width
            // the label really has.
            if (label && label->wordWrap())
                need = QSize(label->minimumSizeHint().width(), label->heightForWidth(w->width()));
            QVERIFY2(
                w->width() >= need.width() && w->height() >= need.height(),
                qPrintable(Describe(w) + u" needs %1x%2"_s.arg(need.width()).arg(need.height())));
        }
        // Makes sure that the size check was not skipped for nearly every control.
        QVERIFY(checked >= 3);

        for (qsizetype i = 0; i < leaves.size(); ++i) {
            // Starting after i takes each pair once and never a control with itself. Touching
            // edges pass: a control at x 0 that is 100 wide ends at 99, so a neighbour at 100 does
            // not intersect it.
            for (qsizetype k = i + 1; k < leaves.size(); ++k) {
                QVERIFY2(!InWindow(leaves[i]).intersects(InWindow(leaves[k])),
                         qPrintable(Describe(leaves[i]) + u" / "_s + Describe(leaves[k])));
            }
        }
    }
};

QTEST_MAIN(TestLayoutFit)
#include "test_layoutfit.moc"

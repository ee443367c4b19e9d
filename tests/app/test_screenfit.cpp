#include "app/menucontrols.h"
#include "appfixture.h"
#include "checkscreen/checkwindow.h"
#include "child.h"
#include "model/authorcontrols.h"
#include "model/programcontrols.h"
#include "model/sharednames.h"
#include "samplefiles.h"
#include "widgets/formscroll.h"
#include "widgets/placement.h"

#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QtTest>

using namespace Qt::StringLiterals;

// The screens on a small screen, or at a large scale: each window stands
// wholly on the available screen, its form scrolls where the window cannot
// hold it, and its buttons stay in sight; the check report stands on the
// screen clear of those buttons and comes back where it was left. Run on
// screens of several sizes and scales (see CMakeLists.txt).

namespace {

QRect Room(const QWidget* window)
{
    return window->screen()->availableGeometry();
}

QRect Global(const QWidget* w)
{
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

QString Describe(const QRect& r)
{
    return u"%1,%2 %3x%4"_s.arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

class TestScreenFit : public QObject
{
    Q_OBJECT

    AppFixture app_;

    static void Click(QWidget* window, const QString& name)
    {
        QTest::mouseClick(Child<QPushButton>(window, name), Qt::LeftButton);
    }

    // The window on the screen with its buttons in sight; a form it cannot
    // hold whole scrolls, and the box given the focus is scrolled to.
    static void CheckFits(QWidget* window, const QString& farBox)
    {
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY2(
            Room(window).contains(window->frameGeometry()),
            qPrintable(Describe(window->frameGeometry()) + u" on "_s + Describe(Room(window))));
        auto* foot = Child(window, kFootButtonsName);
        QVERIFY(foot->isVisible());
        for (QPushButton* button : foot->findChildren<QPushButton*>()) {
            QVERIFY2(Global(window).contains(Global(button)), qPrintable(button->objectName()));
            QVERIFY2(button->width() >= button->sizeHint().width(),
                     qPrintable(button->objectName()));
        }
        auto* scroll = window->findChild<FormScroll*>();
        QVERIFY(scroll);
        const QSize whole = scroll->widget()->minimumSizeHint();
        const QSize shown = scroll->viewport()->size();
        // The form scrolls exactly where the window cannot hold it.
        QCOMPARE(scroll->verticalScrollBar()->maximum() > 0, whole.height() > shown.height());
        QCOMPARE(scroll->horizontalScrollBar()->maximum() > 0, whole.width() > shown.width());
        QWidget* box = Child(window, farBox);
        box->setFocus(Qt::OtherFocusReason);
        // Its start and its whole height, at least, where it is wider than
        // the window.
        const QRect start(Global(box).topLeft(),
                          QSize(std::min(box->width(), shown.width() / 2), box->height()));
        QTRY_VERIFY2(Global(scroll->viewport()).contains(start), qPrintable(farBox));
    }

private Q_SLOTS:
    void initTestCase()
    {
        app_.WriteFile(u"author.qmb"_s, SampleAuthorFile());
        app_.WriteFile(u"addrbook.qmb"_s, SampleProgramFile());
        QVERIFY(app_.Start());
        QVERIFY(QTest::qWaitForWindowExposed(app_.controller->Menu()));
    }

    void theMenuStandsOnTheScreen()
    {
        QWidget* menu = app_.controller->Menu();
        QTRY_VERIFY2(
            Room(menu).contains(menu->frameGeometry()),
            qPrintable(Describe(menu->frameGeometry()) + u" on "_s + Describe(Room(menu))));
    }

    void theAuthorScreenFits()
    {
        Click(app_.controller->Menu(), MenuControls::AuthMaint);
        QWidget* author = app_.controller->Author();
        CheckFits(author, Facts(AuthorField::URL).control);
        if (QTest::currentTestFailed())
            return;
        CheckFits(author, AuthorControls::Number);
        Click(author, SharedNames::DiscardExit);
    }

    void theProgramScreenFits()
    {
        Click(app_.controller->Menu(), MenuControls::ProgMaint);
        QWidget* program = app_.controller->Program();
        Child<QTabWidget>(program, ProgramControls::Tabs)->setCurrentIndex(0);
        CheckFits(program, Facts(ProgramField::CLASS4).control);
        if (QTest::currentTestFailed())
            return;
        CheckFits(program, ProgramControls::RevReason);
    }

    // The report stands wholly on the screen, clear of the buttons at the
    // foot of its screen, and comes back where the user left it.
    void theCheckReportStandsClearOfTheButtons()
    {
        QWidget* program = app_.controller->Program();
        QVERIFY(program->isVisible());
        Click(program, SharedNames::Check);
        QWidget* report = app_.controller->ProgramCheck();
        QVERIFY(report);
        QVERIFY(QTest::qWaitForWindowExposed(report));
        const QRect placed = report->frameGeometry();
        QVERIFY2(Room(report).contains(placed), qPrintable(Describe(placed)));
        const QRect buttons = Global(Child(program, kFootButtonsName));
        QVERIFY2(!placed.intersects(buttons),
                 qPrintable(Describe(placed) + u" covers "_s + Describe(buttons)));

        // Moved by the user, closed and opened again: where it was left.
        const QRect room = Room(report);
        const QPoint left =
            room.topLeft() + QPoint((room.width() - report->frameGeometry().width()) / 2, 10);
        report->move(left);
        QTRY_COMPARE(report->pos(), left);
        report->close();
        Click(program, SharedNames::Check);
        QVERIFY(QTest::qWaitForWindowExposed(report));
        QTRY_COMPARE(report->pos(), left);
        report->close();
    }
};

QTEST_MAIN(TestScreenFit)
#include "test_screenfit.moc"
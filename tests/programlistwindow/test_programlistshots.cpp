#include "app/appcontroller.h"
#include "app/menuwindow.h"
#include "programlist/programlisting.h"
#include "programlistwindow/programlistwindow.h"
#include "programscreen/programwindow.h"
#include "session/session.h"

#include "programfolder.h"
#include "recordingmessenger.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QImage>
#include <QItemSelectionModel>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

// The Programs window on a real X server, saved as PNGs for a person to look
// at: a folder with ready and failing programs, one of them on the program
// screen; and a large folder while it is being read.
class TestProgramListShots : public QObject
{
    Q_OBJECT

    ProgramFolder folder_;
    QString outDir_;
    RecordingMessenger messenger_;
    std::unique_ptr<Session> session_;
    std::unique_ptr<AppController> controller_;

    void Shoot(QWidget* window, const QString& name)
    {
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY2(window->screen()->geometry().contains(window->frameGeometry()), qPrintable(name));
        window->raise();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        window->repaint();
        QCoreApplication::processEvents();
        const QPixmap shot = window->screen()->grabWindow(window->winId());
        QCOMPARE(shot.deviceIndependentSize().toSize(), window->size());
        const QString path = QDir(outDir_).filePath(name + u".png"_s);
        QVERIFY2(shot.toImage().save(path), qPrintable(path));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), u"xcb"_s);
        outDir_ = qEnvironmentVariable("CFM_SCREENSHOTS");
        QVERIFY2(!outDir_.isEmpty(), "CFM_SCREENSHOTS names no directory");
        QVERIFY(QDir().mkpath(outDir_));
        QApplication::setQuitOnLastWindowClosed(false);
        session_ = std::make_unique<Session>();
        session_->directory = folder_.dir.path();
        controller_ = std::make_unique<AppController>(*session_, messenger_, [] {});
        QVERIFY(controller_->Main());
    }

    void cleanupTestCase() { controller_.reset(); }

    void readyAndFailingPrograms()
    {
        QTest::mouseClick(controller_->Menu()->AllProgramsButton(), Qt::LeftButton);
        ProgramListWindow* list = controller_->ProgramList();
        QVERIFY(list && list->isVisible());
        QTableView* table = list->Table();
        QTRY_COMPARE(table->model()->rowCount(), 4);
        // NOTEPAD opened on the program screen, its row marked; the list in
        // front again, with the failing BAD selected.
        Q_EMIT list->OpenRequested(u"NOTEPAD.qmb"_s);
        QVERIFY(controller_->Program()->isVisible());
        QTest::keyClick(controller_->Program(), Qt::Key_L, Qt::ControlModifier);
        QTRY_VERIFY(list->isActiveWindow());
        table->selectRow(1);
        table->setFocus();
        Shoot(list, u"7-programs"_s);
        QCOMPARE(messenger_.messages, QStringList{});
    }

    void aLargeFolderWhileItIsRead()
    {
        QTemporaryDir large;
        const QByteArray bytes = ReadyProgramFile();
        // Read by one thread, and enough files that the reading lasts while
        // the window is shot on a busy machine.
        for (int i = 0; i < 15000; ++i)
            QVERIFY(WriteRaw(QDir(large.path()).filePath(u"P%1.qmb"_s.arg(i, 7, 10, QChar(u'0'))),
                             bytes));
        ProgramListWindow window(messenger_);
        window.SetProgressDelay(0);
        window.Listing()->SetReaders(1);
        window.show();
        window.Open(large.path());
        auto* bar = window.findChild<QProgressBar*>(u"barReading"_s);
        QVERIFY(bar);
        QTRY_VERIFY(bar->isVisible() && bar->value() > 0);
        Shoot(&window, u"8-programs-reading"_s);
        QVERIFY(window.Listing()->IsReading());
        QTest::mouseClick(window.findChild<QPushButton*>(u"cmdCancelReading"_s), Qt::LeftButton);
        QVERIFY(!window.Listing()->IsReading());
        QVERIFY(!bar->isVisible());
    }
};

QTEST_MAIN(TestProgramListShots)
#include "test_programlistshots.moc"

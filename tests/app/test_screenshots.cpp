#include "app/appcontroller.h"
#include "app/helpwindow.h"
#include "app/menucontrols.h"
#include "app/menuwindow.h"
#include "authorscreen/authorwindow.h"
#include "checkscreen/checkwindow.h"
#include "core/programsettings.h"
#include "exports/windowexport.h"
#include "model/authorcontrols.h"
#include "model/programcontrols.h"
#include "model/sharednames.h"
#include "padscreen/paddetailswindow.h"
#include "programscreen/programwindow.h"
#include "recordingmessenger.h"
#include "samplefiles.h"
#include "session/session.h"
#include "spelling/spellingservice.h"
#include "widgets/boxmessenger.h"
#include "widgets/formbinding.h"
#include "widgets/limitedlineedit.h"
#include "widgets/limitedtextedit.h"
#include "widgets/sectioneditor.h"
#include "widgets/spellhighlighter.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <QWhatsThis>

#include <memory>

// Starts the program as it starts for a user, on a real X server, walks
// through every screen and tab and saves what the server shows of each window
// as a PNG, for a person to look at. The directory comes from the
// environment (CFM_SCREENSHOTS).
class TestScreenshots : public QObject
{
    Q_OBJECT

    QTemporaryDir dir_;
    QString outDir_;
    std::unique_ptr<Session> session_;
    RecordingMessenger messenger_;
    std::unique_ptr<AppController> controller_;
    int exits_ = 0;

    static void Click(QWidget* window, const QString& name)
    {
        auto* button = window->findChild<QPushButton*>(name);
        QVERIFY2(button, qPrintable(name));
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Saves what the X server holds of the window, after the window has
    // painted everything it has to paint.
    void Shoot(QWidget* window, const QString& name)
    {
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // All of the window on the screen.
        QVERIFY2(window->screen()->geometry().contains(window->frameGeometry()), qPrintable(name));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        window->repaint();
        QCoreApplication::processEvents();
        // The X server has drawn all of it before it is read back.
        QGuiApplication::sync();
        const QPixmap shot = window->screen()->grabWindow(window->winId());
        const QImage image = shot.toImage();
        // The whole window, at the screen's pixel density.
        QCOMPARE(shot.deviceIndependentSize().toSize(), window->size());
        // Something was drawn: more than the background colour.
        const QRgb background = image.pixel(0, 0);
        bool drawn = false;
        for (int y = 0; y < image.height() && !drawn; y += 3) {
            for (int x = 0; x < image.width() && !drawn; x += 3)
                drawn = image.pixel(x, y) != background;
        }
        QVERIFY2(drawn, qPrintable(name));
        const QString path = QDir(outDir_).filePath(name + QStringLiteral(".png"));
        QVERIFY2(image.save(path), qPrintable(path));
    }

    // Saves what the screen shows of the area, windows and popups alike.
    void ShootArea(const QRect& area, QWidget* on, const QString& name)
    {
        const QImage image =
            on->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
        const QString path = QDir(outDir_).filePath(name + QStringLiteral(".png"));
        QVERIFY2(image.save(path), qPrintable(path));
    }

    static QWidget* WhatsThisPopup()
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && QByteArray(w->metaObject()->className()) == "QWhatsThat")
                return w;
        }
        return nullptr;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        outDir_ = qEnvironmentVariable("CFM_SCREENSHOTS");
        QVERIFY2(!outDir_.isEmpty(), "CFM_SCREENSHOTS names no directory");
        QVERIFY(QDir().mkpath(outDir_));
        QVERIFY(dir_.isValid());
        QFile author(dir_.filePath(QStringLiteral("author.qmb")));
        QVERIFY(author.open(QIODevice::WriteOnly));
        author.write(SampleAuthorFile());
        author.close();
        QFile program(dir_.filePath(QStringLiteral("addrbook.qmb")));
        QVERIFY(program.open(QIODevice::WriteOnly));
        program.write(SampleProgramFile());
        program.close();

        // What main() does, in the data directory.
        QVERIFY(QDir::setCurrent(dir_.path()));
        SetProgramNames();
        QGuiApplication::setDesktopFileName(QStringLiteral("io.github.cfm.Cfm"));
        QApplication::setQuitOnLastWindowClosed(false);
        session_ = std::make_unique<Session>();
        controller_ = std::make_unique<AppController>(*session_, messenger_, [this] { ++exits_; });
        QVERIFY(controller_->Main());
    }

    void cleanupTestCase()
    {
        controller_.reset();
        QDir::setCurrent(QDir::tempPath());
    }

    // A check box with the focus, reached from the keyboard: its ring.
    void aFocusedCheckBox()
    {
        MenuWindow* menu = controller_->Menu();
        Click(menu, MenuControls::ProgMaint);
        ProgramWindow* program = controller_->Program();
        program->Tabs()->setCurrentIndex(0);
        auto* dos = program->findChild<QWidget*>(Facts(ProgramField::ENVDOS).control);
        // Without a window manager the server may still be handing the
        // focus over from the menu: asked again until the window has it.
        QTRY_VERIFY(
            (program->activateWindow(), dos->setFocus(Qt::ShortcutFocusReason), dos->hasFocus()));
        Shoot(program, QStringLiteral("8-program-focused-check-box"));

        // F1 on it: what the publisher expects there, beside the box.
        QTest::keyClick(dos, Qt::Key_F1);
        QWidget* popup = nullptr;
        QTRY_VERIFY((popup = WhatsThisPopup()));
        QCoreApplication::processEvents();
        ShootArea(program->frameGeometry().united(popup->frameGeometry()), program,
                  QStringLiteral("9-program-f1-help"));
        QWhatsThis::hideText();
        Click(program, SharedNames::DiscardExit);

        // The menu's guide and About, each in a window beside the menu.
        Click(menu, MenuControls::Help);
        QVERIFY(controller_->Help());
        Shoot(controller_->Help(), QStringLiteral("10-help-guide"));
        controller_->Help()->close();
        Click(menu, MenuControls::About);
        QVERIFY(controller_->About());
        Shoot(controller_->About(), QStringLiteral("11-about"));
        controller_->About()->close();
    }

    void walkThroughEveryScreen()
    {
        MenuWindow* menu = controller_->Menu();
        Shoot(menu, QStringLiteral("1-menu"));

        Click(menu, MenuControls::AuthMaint);
        AuthorWindow* author = controller_->Author();
        QVERIFY(author->isVisible());
        Shoot(author, QStringLiteral("2-author"));
        Click(author, SharedNames::DiscardExit);
        QVERIFY(menu->isVisible());

        Click(menu, MenuControls::ProgMaint);
        ProgramWindow* program = controller_->Program();
        QVERIFY(program->isVisible());
        program->findChild<QComboBox*>(ProgramControls::Prog)
            ->setEditText(QStringLiteral("ADDRBOOK"));
        Click(program, ProgramControls::GetProgram);
        QCOMPARE(session_->ProgramState, qint16(2));
        auto* tabs = program->findChild<QTabWidget*>(ProgramControls::Tabs);
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            QString caption = tabs->tabText(i);
            caption.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")),
                            QStringLiteral("-"));
            Shoot(program, QStringLiteral("3-program-%1-%2").arg(i + 1).arg(caption));
        }
        // File_id.Diz holding more lines than it stores: the counter warns.
        tabs->setCurrentIndex(2);
        auto* box = program->findChild<LimitedTextEdit*>(Facts(ProgramField::FIDDIZ).control);
        QStringList lines;
        for (int i = 1; i <= 12; ++i)
            lines << QStringLiteral("Line %1 of the description").arg(i);
        box->SetTextWhole(lines.join(QStringLiteral("\r\n")));
        box->setFocus();
        box->moveCursor(QTextCursor::End);
        Shoot(program, QStringLiteral("3-program-3-File-id-Diz-too-long"));

        // The check report beside the screen, listing what is wrong now.
        program->findChild<QLineEdit*>(Facts(ProgramField::VERSION).control)->clear();
        Click(program, SharedNames::Check);
        CheckWindow* report = controller_->ProgramCheck();
        QVERIFY(report && report->isVisible());
        Shoot(report, QStringLiteral("4-program-check"));

        Click(program, SharedNames::DiscardExit);
        QVERIFY(menu->isVisible());
        QVERIFY(messenger_.messages.isEmpty());
        QCOMPARE(exits_, 0);
    }

    void padDetailsAndTheRefusalInWords()
    {
        MenuWindow* menu = controller_->Menu();
        Click(menu, MenuControls::ProgMaint);
        ProgramWindow* program = controller_->Program();
        program->findChild<QComboBox*>(ProgramControls::Prog)
            ->setEditText(QStringLiteral("ADDRBOOK"));
        Click(program, ProgramControls::GetProgram);

        // The PAD export of a program without PAD Details: the question
        // names each box to fill and what PAD needs there.
        BoxMessenger boxes;
        bool shot = false;
        QTimer::singleShot(0, this, [&] {
            QTRY_VERIFY(QApplication::activeModalWidget());
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            Shoot(box, QStringLiteral("9-pad-export-refused"));
            shot = true;
            box->button(QMessageBox::No)->click();
        });
        QVERIFY(!ExportScreenToFile(ExportDialogFilters().at(2), PullForm(program), *session_,
                                    dir_.filePath(QStringLiteral("ADDRBOOK.xml")), boxes));
        QVERIFY(shot);
        QVERIFY(!QFile::exists(dir_.filePath(QStringLiteral("ADDRBOOK.xml"))));

        Click(program, ProgramControls::PadDetails);
        PadDetailsWindow* details = controller_->PadDetails();
        QVERIFY(details && details->isVisible());
        details->findChild<QComboBox*>(QStringLiteral("padDetailProgram_Type"))
            ->setCurrentText(QStringLiteral("Shareware"));
        details->findChild<QLineEdit*>(QStringLiteral("padDetailProgram_Name"))
            ->setText(QStringLiteral("Address Book"));
        details->findChild<QLineEdit*>(QStringLiteral("padDetailApplication_Info_URL"))
            ->setText(QStringLiteral("www.lee-software.example"));
        details->findChild<QLineEdit*>(QStringLiteral("padDetailProgram_Cost_Dollars"))
            ->setText(QStringLiteral("19.9"));
        QVERIFY(details->findChild<QLabel*>(QStringLiteral("padValidity"))
                    ->text()
                    .contains(QStringLiteral("still missing: Install support (PAD Details)")));
        // In front of the program screen, whose Get Program raised it last.
        details->raise();
        Shoot(details, QStringLiteral("8-pad-details"));
        messenger_.answers = {true}; // discard the changes
        Click(details, "cmdPadClose");
        QVERIFY(!details->isVisible());
        Click(program, SharedNames::DiscardExit);
        QVERIFY(menu->isVisible());
    }

    void markedBoxesAndTheirStatusLine()
    {
        // Boxes whose text Update would not store as it reads: the red
        // frame, and the line at the foot naming them.
        MenuWindow* menu = controller_->Menu();
        Click(menu, MenuControls::AuthMaint);
        AuthorWindow* author = controller_->Author();
        author->findChild<QLineEdit*>(AuthorControls::Number)->setText(QStringLiteral("41x"));
        author->findChild<QLineEdit*>(Facts(AuthorField::UPDATEDATE).control)
            ->setText(QStringLiteral("13/1/1999"));
        auto* state = author->findChild<LimitedLineEdit*>(Facts(AuthorField::STATE).control);
        state->clear();
        state->setFocus();
        QApplication::clipboard()->setText(QStringLiteral("Illinois"));
        QTest::keySequence(state, QKeySequence::Paste);
        Shoot(author, QStringLiteral("5-author-marked"));
        Click(author, SharedNames::DiscardExit);
        QVERIFY(menu->isVisible());

        Click(menu, MenuControls::ProgMaint);
        ProgramWindow* program = controller_->Program();
        auto* tabs = program->findChild<QTabWidget*>(ProgramControls::Tabs);
        tabs->setCurrentIndex(0);
        program->findChild<QComboBox*>(ProgramControls::Prog)
            ->setEditText(QStringLiteral("Calendar99"));
        program->findChild<QLineEdit*>(Facts(ProgramField::ORIGDATE).control)
            ->setText(QStringLiteral("2/30/1999"));
        auto* memory = program->findChild<QLineEdit*>(Facts(ProgramField::MEMSIZE).control);
        memory->setText(QStringLiteral("640K"));
        memory->setFocus();
        Shoot(program, QStringLiteral("6-program-marked"));
        Click(program, SharedNames::DiscardExit);
    }

    void aMisspeltWordAndItsMenu()
    {
        // Spelling is on once the dictionary has been read after start-up.
        QTRY_VERIFY(controller_->Spelling().IsOn());
        MenuWindow* menu = controller_->Menu();
        Click(menu, MenuControls::ProgMaint);
        ProgramWindow* program = controller_->Program();
        program->Tabs()->setCurrentIndex(3);
        LimitedTextEdit* box = program->Sections().at(1)->Box();
        box->SetTextWhole(QStringLiteral("An adress book that keeps every contact you recieve, "
                                         "with SETUP.EXE and http://example.com/addrbook."));
        program->findChild<QLineEdit*>(Facts(ProgramField::SHORTDESC).control)
            ->setText(QStringLiteral("Adress book"));
        program->findChild<QLineEdit*>(Facts(ProgramField::VERSION).control)->setFocus();
        box->findChild<SpellHighlighter*>()->CheckNow();
        QVERIFY(QTest::qWaitForWindowExposed(program));
        QTextCursor word(box->document());
        word.setPosition(49); // in "recieve"
        const QPoint at = box->cursorRect(word).center();
        bool shot = false;
        QTimer::singleShot(0, this, [&] {
            QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
            QWidget* popup = QApplication::activePopupWidget();
            QCoreApplication::processEvents();
            // The screen where the window and its menu stand.
            const QRect area = program->frameGeometry().united(popup->frameGeometry());
            const QImage image =
                program->screen()
                    ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                    .toImage();
            shot =
                image.save(QDir(outDir_).filePath(QStringLiteral("7-program-spelling-menu.png")));
            popup->close();
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, box->viewport()->mapToGlobal(at));
        QApplication::sendEvent(box->viewport(), &event);
        QVERIFY(shot);
        Click(program, SharedNames::DiscardExit);
    }
};

QTEST_MAIN(TestScreenshots)
#include "test_screenshots.moc"

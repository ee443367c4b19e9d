/*
 * Runs BoxMessenger on real QMessageBox windows and checks what they show and which answer comes
 * back. Each test calls AnswerNextBox before the call that opens the box, since that call returns
 * only when the box is closed, and compares the Seen record afterwards.
 */
#include "widgets/boxmessenger.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

// The real message boxes: each is answered by a timer that finds the open
// box, records what it shows and presses one of its buttons.
class TestBoxMessenger : public QObject
{
    Q_OBJECT

    struct Seen
    {
        QString title;
        QString text;
        QMessageBox::StandardButtons buttons;
        // Starts as a value other than the PlainText expected below, so a record never filled in
        // cannot pass.
        Qt::TextFormat format = Qt::AutoText;
    };

    // Presses `answer` on the next message box that opens.
    static void AnswerNextBox(Seen& seen, QMessageBox::StandardButton answer)
    {
        // The lambda holds seen by reference, so seen must live until the box is answered.
        auto* poll = new QTimer;
        QObject::connect(poll, &QTimer::timeout, poll, [poll, &seen, answer] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // No message box is open yet; the timer goes on and looks again 10 ms later.
            if (!box)
                return;
            seen = {box->windowTitle(), box->text(), box->standardButtons(), box->textFormat()};
            // Stopped before the click, so that no later tick answers another box. The timer is
            // running its own slot here, hence deleteLater().
            poll->stop();
            poll->deleteLater();
            // The box must have this button: button() gives null for one it lacks.
            box->button(answer)->click();
        });
        poll->start(10);
    }

private Q_SLOTS:
    void messageHasTitleCfmAndOneOkButton()
    {
        BoxMessenger messenger;
        Seen seen;
        AnswerNextBox(seen, QMessageBox::Ok);
        messenger.Show(QStringLiteral("Cannot - must create author file first"));
        QCOMPARE(seen.title, QStringLiteral("cfm"));
        QCOMPARE(seen.text, QStringLiteral("Cannot - must create author file first"));
        QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }

    void questionHasYesAndNo_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("result");
        QTest::newRow("yes") << int(QMessageBox::Yes) << true;
        QTest::newRow("no") << int(QMessageBox::No) << false;
    }
    void questionHasYesAndNo()
    {
        QFETCH(int, answer);
        QFETCH(bool, result);
        BoxMessenger messenger;
        Seen seen;
        AnswerNextBox(seen, QMessageBox::StandardButton(answer));
        const QString question =
            QStringLiteral("About to add New Program Description File. Continue? ");
        // The default is Yes in both rows, so the "no" row shows that the button pressed decides
        // the result.
        QCOMPARE(messenger.AskYesNo(question, Messenger::Default::Yes), result);
        QCOMPARE(seen.title, QStringLiteral("cfm"));
        QCOMPARE(seen.text, question);
        QCOMPARE(seen.buttons, QMessageBox::Yes | QMessageBox::No);
    }

    void textIsShownAsWritten()
    {
        // A name read from a file must not be taken for markup.
        BoxMessenger messenger;
        Seen seen;
        AnswerNextBox(seen, QMessageBox::Ok);
        messenger.Show(QStringLiteral("Invalid field in Author file - <B>X</B> - ignored"));
        QCOMPARE(seen.text, QStringLiteral("Invalid field in Author file - <B>X</B> - ignored"));
        // The text compares equal under any format; only this shows that <B> is not read as bold.
        QCOMPARE(seen.format, Qt::PlainText);
    }
};

QTEST_MAIN(TestBoxMessenger)
#include "test_boxmessenger.moc"

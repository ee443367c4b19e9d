/*
 * Puts spelling on multi-line and one-line boxes and checks the words reported as marked, the
 * pixels painted and the entries of the spelling menu. Before each test, init removes the word
 * list, starts a new SpellingService and chooses en_US, so words added or ignored earlier do not
 * carry over. AttachSpelling ties a box to that service, and the SpellHighlighter or
 * LineSpellMarker is then found among the box's children. A check may come only after a pause, so
 * the tests either force it with CheckNow or poll with the QTRY macros. Menus from SpellingMenu
 * belong to the test, which triggers their actions directly.
 */
#include "widgets/boxmark.h"
#include "widgets/limitedlineedit.h"
#include "widgets/limitedtextedit.h"
#include "widgets/linespellmarker.h"
#include "widgets/spellhighlighter.h"
#include "widgets/spellmenu.h"

#include "recordingmessenger.h"
#include "spellingfixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QScrollBar>
#include <QTextBlock>
#include <QtTest>
#include <QVBoxLayout>

namespace {
// The words a multi-line box underlines, in order, joined by |.
QString Marked(const QPlainTextEdit* box)
{
    // AttachSpelling must have been called on the box before, since the highlighter is looked up
    // among its children and used at once.
    const auto* highlighter = box->findChild<SpellHighlighter*>();
    QStringList words;
    // Spans count from the start of their own block, so each is cut out of that block's text. In
    // "Helo world\nsecnod line" the span of secnod starts at 0, not at 11.
    for (QTextBlock block = box->document()->begin(); block.isValid(); block = block.next()) {
        for (const WordSpan& span : highlighter->Marked(block))
            words.append(block.text().mid(span.start, span.length));
    }
    return words.join(u'|');
}

// Gives the one-line box's words in the same joined form, so that a test can hold both kinds of
// box against one expected string.
QString Marked(const QLineEdit* box, const LineSpellMarker* marker)
{
    QStringList words;
    for (const WordSpan& span : marker->Marked())
        words.append(box->text().mid(span.start, span.length));
    return words.join(u'|');
}

// Whether the box shows any red underline at all.
bool ShowsRed(QWidget* box)
{
    // Grabbing a widget draws its children too, so underlines painted by a layer lying over the
    // box count as well.
    const QImage image = box->grab().toImage();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Red has to stand out from both other channels: white and grey differ by 0 and fail,
            // 255/160/160 differs by 95 and counts, 255/170/170 differs by 85 and does not.
            const QColor c = image.pixelColor(x, y);
            // The wave is thin and smoothed: reddish is enough.
            if (c.red() > 150 && c.red() - std::max(c.green(), c.blue()) > 90)
                return true;
        }
    }
    return false;
}

// Matches the whole text of an entry and gives null when there is none, so a caller that triggers
// the result at once relies on the entry being there.
QAction* Entry(QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// Tells suggestions from the menu's other entries by their object name, which they share, and
// keeps the menu's order, so the first text is the suggestion offered first.
QStringList Suggestions(QMenu* menu)
{
    QStringList texts;
    for (QAction* action : menu->actions()) {
        if (action->objectName() == QLatin1String(kSuggestionName))
            texts.append(action->text());
    }
    return texts;
}
} // namespace

class TestSpellWidgets : public QObject
{
    Q_OBJECT
    SpellingFixture fixture;
    // Boxes hold on to the service they were attached to, so a test that needs another one
    // replaces it before making its boxes. The boxes are local to their test and are gone when
    // init replaces the service for the next.
    std::unique_ptr<SpellingService> service;
    RecordingMessenger messenger;

    // A multi-line box with spelling, shown, holding text.
    struct Box
    {
        // Neither pointer owns anything: the editor belongs to the parent given to MakeBox, the
        // highlighter is a child of the editor, and both go with that parent.
        QPlainTextEdit* edit;
        SpellHighlighter* highlighter;
    };
    // Spelling is attached before the text goes in, so that filling the box is already a change
    // the highlighter sees. The words need not be marked on return; callers run CheckNow or wait.
    Box MakeBox(QWidget* parent, const QString& text)
    {
        auto* edit = new LimitedTextEdit(parent);
        AttachSpelling(edit, *service, messenger);
        edit->setPlainText(text);
        return {edit, edit->findChild<SpellHighlighter*>()};
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The dictionaries are added once for the whole run. If either step fails here, Qt Test
        // runs none of the test functions.
        QVERIFY(fixture.AddEnglish());
        QVERIFY(fixture.AddLatin1());
    }
    void init()
    {
        // Has to come before Start, which reads the word list; otherwise a word kept by an earlier
        // test would count as known. Qt Test calls init before each data row as well.
        QFile::remove(fixture.WordsPath());
        service = std::make_unique<SpellingService>(fixture.Places());
        service->Start();
        QVERIFY(service->Choose(QStringLiteral("en_US")));
        // Starts with no messages, so a test that expects none is not failed by those of the test
        // before.
        messenger = RecordingMessenger();
    }

    void marksMisspeltWordsOnly_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("marked");
        QTest::newRow("plain") << QStringLiteral("Helo world, I recieve mail")
                               << QStringLiteral("Helo|recieve");
        // Nothing is to be marked here, although exmaple and dowload are misspelt: they stand
        // inside a web address and a mail address.
        QTest::newRow("names, numbers, addresses")
            << QStringLiteral("Run SETUP.EXE or CFMSETUP on Win95 with 640K, see "
                              "http://exmaple.com/dowload or mail sels@exmaple.com")
            << QString();
        // Both the typographic and the straight apostrophe are accepted in doesn't. The misspelt
        // word is expected with the apostrophe it has in the box, not a converted one.
        QTest::newRow("apostrophes")
            << QStringLiteral("It doesn\u2019t, it does\u2019nt, it doesn't")
            << QStringLiteral("does\u2019nt");
        QTest::newRow("several lines")
            << QStringLiteral("Frist line\r\n\r\nsecnod line") << QStringLiteral("Frist|secnod");
    }
    void marksMisspeltWordsOnly()
    {
        QFETCH(QString, text);
        QFETCH(QString, marked);
        QWidget window;
        const Box box = MakeBox(&window, text);
        auto* line = new QLineEdit(&window);
        line->setObjectName(QStringLiteral("line"));
        AttachSpelling(line, *service, messenger);
        // A one-line box gets a blank for each line break, so that words of neighbouring lines do
        // not run together and the same marks are expected in both boxes.
        line->setText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral(" ")));
        // Wide enough for the whole text: a word scrolled out of sight would be reported as marked
        // but add no red to the grabbed picture.
        line->setMinimumWidth(line->fontMetrics().horizontalAdvance(line->text()) + 20);
        // The focus elsewhere: the word at a box's cursor is not marked.
        auto* elsewhere = new QLineEdit(&window);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(box.edit);
        layout->addWidget(line);
        layout->addWidget(elsewhere);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Set after the window is up, because showing it may give the focus to one of the boxes
        // under test.
        elsewhere->setFocus();
        QTRY_COMPARE(Marked(box.edit), marked);
        const auto* marker = line->findChild<LineSpellMarker*>();
        QTRY_COMPARE(Marked(line, marker), marked);
        // What the boxes draw, not only what they were told.
        QCOMPARE(ShowsRed(box.edit), !marked.isEmpty());
        // The row without marks counts here too: it has to show no red at all, which guards
        // against underlines drawn but not reported.
        QCOMPARE(ShowsRed(line), !marked.isEmpty());
    }

    void aLatin1Dictionary()
    {
        // Takes the place of the en_US dictionary that init has chosen.
        QVERIFY(service->Choose(QStringLiteral("latin1")));
        QWidget window;
        const Box box = MakeBox(&window, QStringLiteral("caf\u00e9 cafe na\u00efve"));
        window.show();
        box.highlighter->CheckNow();
        // The accented words must be found in this dictionary, so only the one lacking its accent
        // is marked.
        QCOMPARE(Marked(box.edit), QStringLiteral("cafe"));
        // Position 6 lies in the second word: the first takes 0 to 3, the blank is 4, and cafe
        // starts at 5. The replacement below must leave the first and third words alone.
        std::unique_ptr<QMenu> menu(SpellingMenu(box.edit, 6, *service, messenger));
        QAction* suggestion = Entry(menu.get(), QStringLiteral("caf\u00e9"));
        QVERIFY(suggestion);
        suggestion->trigger();
        QCOMPARE(box.edit->toPlainText(), QStringLiteral("caf\u00e9 caf\u00e9 na\u00efve"));
    }

    void theWordBeingTypedIsMarkedOnlyWhenLeft()
    {
        QWidget window;
        const Box box = MakeBox(&window, QString());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        box.edit->setFocus();
        QTRY_VERIFY(box.edit->hasFocus());
        QTest::keyClicks(box.edit, QStringLiteral("Good helo"));
        // Typing never asks the dictionary; the check comes after a pause.
        QCOMPARE(service->Cached(QStringLiteral("helo")), SpellingService::Verdict::Unknown);
        QVERIFY(box.highlighter->HasPendingCheck());
        // Even a forced check leaves out helo, because the cursor still stands at its end in a box
        // that has the focus.
        box.highlighter->CheckNow();
        QCOMPARE(Marked(box.edit), QString());
        // The blank moves the cursor off the word, so the mark is now due without another call to
        // CheckNow.
        QTest::keyClick(box.edit, Qt::Key_Space);
        QTRY_COMPARE(Marked(box.edit), QStringLiteral("helo"));
        // Back into the word: it is the cursor's word again.
        QTest::keyClick(box.edit, Qt::Key_Left);
        // The cursor stood at 10, behind the blank. The first key took it to 9, the end of helo,
        // and this one takes it to 8, between the word's letters.
        QTest::keyClick(box.edit, Qt::Key_Left);
        QTRY_COMPARE(Marked(box.edit), QString());
        // A box without the focus has no word being typed, so the mark returns although the cursor
        // has not moved.
        box.edit->clearFocus();
        QTRY_COMPARE(Marked(box.edit), QStringLiteral("helo"));
    }
    void marksMoveWithTheKeystroke_data()
    {
        // The box holds "I helo you wrold", a new line, "secnod".
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("typed"); // \n: Return, \b: Backspace
        QTest::addColumn<QString>("text");
        // The marks expected straight after the keys, before any new check; the column checked
        // holds those expected once the cursor has left and the check has run.
        QTest::addColumn<QString>("marked");
        QTest::addColumn<QString>("checked");
        // Four characters go in at 1, so helo moves from 2 to 6 and the marks behind it shift by
        // the same amount.
        QTest::newRow("in front of the marks")
            << 1 << QStringLiteral("t is") << QStringLiteral("It is helo you wrold\nsecnod")
            << QStringLiteral("helo|wrold|secnod") << QStringLiteral("helo|wrold|secnod");
        // Position 13 is between the r and the o of wrold, which starts at 11. The changed word
        // loses its mark at once and gets it back only through a check.
        QTest::newRow("into a marked word")
            << 13 << QStringLiteral("x") << QStringLiteral("I helo you wrxold\nsecnod")
            << QStringLiteral("helo|secnod") << QStringLiteral("helo|wrxold|secnod");
        // Position 6 is directly behind helo, so the letter joins the word instead of standing
        // beside it, and the old mark no longer fits.
        QTest::newRow("onto the end of a marked word")
            << 6 << QStringLiteral("s") << QStringLiteral("I helos you wrold\nsecnod")
            << QStringLiteral("wrold|secnod") << QStringLiteral("helos|wrold|secnod");
        QTest::newRow("a letter taken away")
            << 16 << QStringLiteral("\b") << QStringLiteral("I helo you wrol\nsecnod")
            << QStringLiteral("helo|secnod") << QStringLiteral("helo|wrol|secnod");
        // The line is split at 7, so the mark of wrold has to pass to a new block, where the word
        // starts at 11 - 7 = 4.
        QTest::newRow("a new line")
            << 7 << QStringLiteral("\n") << QStringLiteral("I helo \nyou wrold\nsecnod")
            << QStringLiteral("helo|wrold|secnod") << QStringLiteral("helo|wrold|secnod");
    }
    void marksMoveWithTheKeystroke()
    {
        QFETCH(int, position);
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QFETCH(QString, marked);
        QFETCH(QString, checked);
        QWidget window;
        const Box box = MakeBox(&window, QStringLiteral("I helo you wrold\nsecnod"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Puts the marks in place before the cursor is set, so that what follows tests moving them
        // and not finding them.
        box.highlighter->CheckNow();
        QCOMPARE(Marked(box.edit), QStringLiteral("helo|wrold|secnod"));
        // Into the box and typing at once: the word the cursor went into
        // keeps its mark until the pause.
        QTextCursor cursor = box.edit->textCursor();
        cursor.setPosition(position);
        box.edit->setTextCursor(cursor);
        box.edit->setFocus();
        QTRY_VERIFY(box.edit->hasFocus());
        // Return and Backspace are sent as real keys, because the split of a line and the removal
        // of a letter are to come from the editor's own key handling.
        for (QChar c : typed) {
            if (c == u'\n')
                QTest::keyClick(box.edit, Qt::Key_Return);
            else if (c == u'\b')
                QTest::keyClick(box.edit, Qt::Key_Backspace);
            else
                QTest::keyClick(box.edit, c.toLatin1());
        }
        // At once, before the pause: the marks stand on their words, and a
        // word the keystroke changed is not marked.
        QCOMPARE(box.edit->toPlainText(), text);
        // Compared directly and not polled: waiting would let the pending check run, and its fresh
        // marks would hide any that had not moved properly.
        QCOMPARE(Marked(box.edit), marked);
        QVERIFY(box.highlighter->HasPendingCheck());
        // Once the cursor has left, the changed word is judged anew.
        box.edit->moveCursor(QTextCursor::End);
        // Moving to the end alone would make secnod the cursor's word and leave it unmarked;
        // without the focus all the misspelt words are due.
        box.edit->clearFocus();
        QTRY_COMPARE(Marked(box.edit), checked);
    }
    // A paragraph far longer than a typed line is underlined under the
    // misspelt word itself, as a short line is, and the underline moves
    // with the text typed in front of it.
    void aLongParagraphIsUnderlinedUnderItsWord()
    {
        QString text;
        // The piece is 15 characters long, so the loop stops after 40 rounds at exactly 600, and
        // the misspelt word starts there.
        while (text.size() < 600)
            text += QStringLiteral("the good words ");
        const int wordAt = int(text.size());
        text += QStringLiteral("wrold and more good words at the end");
        QWidget window;
        const Box box = MakeBox(&window, text);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(box.edit);
        window.resize(500, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        box.highlighter->CheckNow();
        // Where the red is drawn, in the box's viewport.
        auto redArea = [&box] {
            // The viewport is grabbed and not the whole box, so that positions count from the same
            // corner as those of cursorRect.
            const QImage image = box.edit->viewport()->grab().toImage();
            // Starts empty and grows by each reddish pixel to the rectangle around them all. Red
            // under any other word would widen it and fail the comparison with the word's own
            // place.
            QRect area;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    if (c.red() > 150 && c.red() - std::max(c.green(), c.blue()) > 90)
                        area |= QRect(x, y, 1, 1);
                }
            }
            return area;
        };
        // The word has five letters, so the cursor's places before and behind it, 600 and 605 in
        // the first round, enclose it.
        auto wordArea = [&box](int at) {
            QTextCursor cursor(box.edit->document());
            cursor.setPosition(at);
            const QRect start = box.edit->cursorRect(cursor);
            cursor.setPosition(at + 5);
            return start.united(box.edit->cursorRect(cursor));
        };
        // The first round checks the text as filled, the second after one letter typed in front,
        // when the word starts at 601. CheckNow is not called again, so the underline has to have
        // moved along with the text.
        for (int typed = 0; typed < 2; ++typed) {
            const QRect red = redArea();
            const QRect word = wordArea(wordAt + typed);
            QVERIFY2(!red.isEmpty(), "no underline drawn");
            QVERIFY2(red.left() >= word.left() - 2 && red.right() <= word.right() + 2,
                     qPrintable(QStringLiteral("red from %1 to %2, the word from %3 to %4")
                                    .arg(red.left())
                                    .arg(red.right())
                                    .arg(word.left())
                                    .arg(word.right())));
            QVERIFY(red.top() >= word.top() && red.bottom() <= word.bottom() + 3);
            // A letter typed at the paragraph's start moves the word along.
            QTextCursor start(box.edit->document());
            box.edit->setTextCursor(start);
            box.edit->setFocus();
            QTest::keyClick(box.edit, Qt::Key_A);
            // Lets the repaint and whatever else the key has queued happen before the next round
            // grabs the viewport.
            QCoreApplication::processEvents();
        }
    }

    // A box that draws its underlines over its text shows the same pixels
    // as a plain editor whose underlines are formats of its lines, wherever
    // the words stand: wrapped, cut across lines, selected or scrolled.
    void underlinesDrawnOverLookLikeFormats_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("wrap");
        // With -1 nothing is selected; otherwise 30 characters from this position are. The scroll
        // column is the value given to the horizontal scroll bar.
        QTest::addColumn<int>("selectFrom");
        QTest::addColumn<int>("scroll");
        const QString lines = QStringLiteral("Helo wrold, this is a secnod line\n"
                                             "abc zorizurov qwertzu yxcvbn zorizurov\nok good");
        QTest::newRow("lines") << lines << true << -1 << 0;
        // The selection runs from 3 to 33, so it begins inside the marked Helo and ends with the
        // first line. One underline is thus cut by the selection's edge, and others lie wholly
        // inside it.
        QTest::newRow("selected") << lines << true << 3 << 0;
        QTest::newRow("wrapped") << QStringLiteral("the good wrold words ").repeated(12) << true
                                 << -1 << 0;
        // The long word is 3 times 16 = 48 letters without a blank, so it has to be broken in the
        // middle, and its underline must go on in the next line.
        QTest::newRow("a word cut across lines")
            << QStringLiteral("short %1 end").arg(QStringLiteral("zorizurovqwertzu").repeated(3))
            << true << -1 << 0;
        // Without wrapping the text runs past the right edge, and the scroll value shifts its
        // start out of view, so underlines must follow the scrolled text.
        QTest::newRow("scrolled")
            << QStringLiteral("Helo wrold qwertzu yxcvbn zorizurov ").repeated(4) << false << -1
            << 37;
    }
    void underlinesDrawnOverLookLikeFormats()
    {
        QFETCH(QString, text);
        QFETCH(bool, wrap);
        QFETCH(int, selectFrom);
        QFETCH(int, scroll);
        QWidget window;
        auto* layout = new QHBoxLayout(&window);
        auto* plain = new QPlainTextEdit(&window);
        const Box box = MakeBox(&window, QString());
        // MakeBox has already attached spelling to the other editor; both use the same service, so
        // the same words are judged the same way.
        AttachSpelling(plain, *service, messenger);
        for (QPlainTextEdit* edit : {plain, box.edit}) {
            layout->addWidget(edit);
            edit->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
            edit->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
            edit->setPlainText(text);
            edit->setFixedSize(300, 160);
            // A bar that is always there keeps the two viewports equally wide whatever the text,
            // so both editors break their lines at the same places.
            edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            // No cursor drawn, and no word kept unmarked for being typed.
            edit->setFocusPolicy(Qt::NoFocus);
        }
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (QPlainTextEdit* edit : {plain, box.edit}) {
            edit->findChild<SpellHighlighter*>()->CheckNow();
            if (selectFrom >= 0) {
                QTextCursor cursor(edit->document());
                cursor.setPosition(selectFrom);
                cursor.setPosition(selectFrom + 30, QTextCursor::KeepAnchor);
                edit->setTextCursor(cursor);
            }
            edit->horizontalScrollBar()->setValue(scroll);
        }
        // The plain editor's underlines are formats; the box keeps none.
        QVERIFY(!plain->document()->firstBlock().layout()->formats().isEmpty());
        QVERIFY(box.edit->document()->firstBlock().layout()->formats().isEmpty());
        // First makes sure that the same words are marked, so that a difference in the pixels
        // below can only come from the drawing.
        QCOMPARE(Marked(box.edit), Marked(plain));
        // Two editors with no underlines at all would also look alike, so there must be some red
        // before the pictures are compared.
        QTRY_VERIFY(ShowsRed(box.edit));
        QCOMPARE(box.edit->viewport()->grab().toImage(), plain->viewport()->grab().toImage());
    }

    void aKeystrokeRepaintsItsLineOnly()
    {
        // Many lines full of marks; a letter typed in one of them, in front
        // of its marks, is to repaint that line and no more.
        QStringList lines;
        for (int i = 0; i < 20; ++i)
            lines.append(QStringLiteral("abc zorizurov qwertzu yxcvbn zorizurov"));
        QWidget window;
        const Box box = MakeBox(&window, lines.join(u'\n'));
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(box.edit);
        window.resize(500, 400);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        box.edit->setFocus();
        QTRY_VERIFY(box.edit->hasFocus());
        QTextCursor cursor(box.edit->document()->findBlockByNumber(5));
        cursor.movePosition(QTextCursor::NextCharacter);
        box.edit->setTextCursor(cursor);
        box.highlighter->CheckNow();
        // More than 40 separators means at least 42 marked words, over two a line on average for
        // the 20 lines.
        QVERIFY(Marked(box.edit).count(u'|') > 40);
        struct PaintRecorder : QObject
        {
            // Adds up the areas of all paint events of the viewport. The filter returns false, so
            // the viewport still gets each event and paints as usual.
            QRegion painted;
            bool eventFilter(QObject*, QEvent* event) override
            {
                if (event->type() == QEvent::Paint)
                    painted += static_cast<QPaintEvent*>(event)->region();
                return false;
            }
        } recorder;
        box.edit->viewport()->installEventFilter(&recorder);
        // Paints still waiting from the set-up are let through first and then forgotten, so that
        // what is recorded afterwards comes from the key.
        QCoreApplication::processEvents();
        recorder.painted = QRegion();
        QTest::keyClick(box.edit, Qt::Key_X);
        QTRY_VERIFY(!recorder.painted.isEmpty());
        const int lineHeight = box.edit->fontMetrics().lineSpacing();
        // The height is that of the rectangle around everything painted, gaps included, so one
        // more line repainted further off would exceed the two lines allowed.
        QVERIFY2(recorder.painted.boundingRect().height() <= 2 * lineHeight,
                 qPrintable(QStringLiteral("painted %1 pixels high, a line is %2")
                                .arg(recorder.painted.boundingRect().height())
                                .arg(lineHeight)));
        QVERIFY(Marked(box.edit).contains(QStringLiteral("zorizurov")));
    }

    // Filling a box that is out of sight (as a load fills the tabs not
    // shown) leaves its words for later: they are marked once it comes into
    // sight, before it is drawn, or after the pause if it stays hidden. The
    // underlines of the text it held go at once.
    void aBoxOutOfSightIsMarkedWhenShownOrAfterThePause()
    {
        // Each way gets a new window: one shown after the text has changed, the other left hidden
        // until the pause is over.
        for (const bool show : {true, false}) {
            QWidget window;
            const Box box = MakeBox(&window, QStringLiteral("Frist line"));
            auto* layout = new QVBoxLayout(&window);
            layout->addWidget(box.edit);
            box.highlighter->CheckNow();
            QCOMPARE(Marked(box.edit), QStringLiteral("Frist"));
            box.edit->setPlainText(QStringLiteral("Helo world\nsecnod line"));
            // Read straight after the new text, so the mark of Frist has to be gone before any new
            // check has run.
            QCOMPARE(Marked(box.edit), QString());
            QVERIFY(box.highlighter->HasPendingCheck());
            if (show) {
                window.show();
                // Not polled on purpose: the marks must be there when show returns, not some time
                // later.
                QCOMPARE(Marked(box.edit), QStringLiteral("Helo|secnod"));
                QVERIFY(QTest::qWaitForWindowExposed(&window));
                QVERIFY(ShowsRed(box.edit));
            } else {
                QTRY_COMPARE(Marked(box.edit), QStringLiteral("Helo|secnod"));
            }
        }
    }

    // A box out of sight whose text changes while its words are being
    // looked at ahead ends with the marks of the text it holds, not those
    // found for the text it held.
    void aHiddenBoxChangedWhileLookedAtAheadIsMarkedForItsText_data()
    {
        QTest::addColumn<bool>("wholeText");
        QTest::addColumn<QString>("marked");
        QTest::newRow("a letter typed into a word")
            << false << QStringLiteral("Helo|wrxold|secnod");
        QTest::newRow("another text") << true << QStringLiteral("Frist|secnod");
    }
    void aHiddenBoxChangedWhileLookedAtAheadIsMarkedForItsText()
    {
        QFETCH(bool, wholeText);
        QFETCH(QString, marked);
        QWidget window;
        const Box box = MakeBox(&window, QStringLiteral("Helo wrold\nsecnod line"));
        // The words have been left for later, which is the state the change below has to meet;
        // with no check pending the test would prove nothing.
        QVERIFY(box.highlighter->HasPendingCheck());
        // Before the event loop runs, so before the words can have come back.
        if (wholeText) {
            box.edit->setPlainText(QStringLiteral("Frist\nsecnod"));
        } else {
            QTextCursor cursor(box.edit->document());
            // Position 7 is between the r and the o of wrold, which starts at 5. The cursor is a
            // separate one on the document, so the box gets no key and no focus, and the changed
            // word is marked like any other.
            cursor.setPosition(7);
            cursor.insertText(QStringLiteral("x"));
        }
        // Waits for the check to finish and not for the expected words, so that marks which are
        // right for a moment and then replaced by old findings would be caught.
        QTRY_VERIFY(!box.highlighter->HasPendingCheck());
        QCOMPARE(Marked(box.edit), marked);
    }

    // A key in a one-line box on a plain ground, with its spelling layer
    // and its mark coming, paints the box once and nothing behind it.
    void aKeyInAOneLineBoxPaintsTheBoxAlone_data()
    {
        QTest::addColumn<bool>("spelling");
        QTest::newRow("spelling") << true;
        QTest::newRow("no spelling") << false;
    }
    void aKeyInAOneLineBoxPaintsTheBoxAlone()
    {
        QFETCH(bool, spelling);
        QWidget window;
        auto* ground = new QWidget(&window);
        // Gives the box one plain colour behind it, the condition under which a key can be painted
        // without the ground.
        ground->setAutoFillBackground(true);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(ground);
        auto* line = new LimitedLineEdit(ground);
        line->setMinimumWidth(line->fontMetrics().horizontalAdvance(u'x') * 20);
        (new QVBoxLayout(ground))->addWidget(line);
        line->setText(QStringLiteral("Good"));
        if (spelling)
            AttachSpelling(line, *service, messenger);
        // Ties the mark to the text, so that the single key below changes both the text and the
        // mark, and both have to fit into one paint.
        connect(line, &QLineEdit::textChanged, line, [line](const QString& text) {
            ShowBoxMark(line, text.endsWith(u' ') ? QStringLiteral("Ends in a blank") : QString());
        });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        if (spelling) {
            auto* marker = line->findChild<LineSpellMarker*>();
            marker->CheckNow(); // the one word known, so no look-up follows the key
            QVERIFY(!marker->HasPendingCheck());
        }
        struct PaintCounter : QObject
        {
            // Counts paint events for each watched widget; one that was never painted has no
            // entry, and value() then gives 0.
            QHash<QObject*, int> paints;
            bool eventFilter(QObject* watched, QEvent* event) override
            {
                if (event->type() == QEvent::Paint)
                    ++paints[watched];
                return false;
            }
        } counter;
        for (QWidget* widget : {&window, ground, static_cast<QWidget*>(line)})
            widget->installEventFilter(&counter);
        // Puts the cursor behind Good, so that the key makes the text end in a blank and brings
        // the mark.
        line->end(false);
        // The mark's frame is made the first time a mark comes.
        ShowBoxMark(line, QStringLiteral("Ends in a blank"));
        ShowBoxMark(line, QString());
        QCoreApplication::processEvents();
        // Cleared after the events of the set-up have been handled, so that the paints of showing
        // the window and of the first mark are not counted.
        counter.paints.clear();
        QTest::keyClick(line, Qt::Key_Space);
        QTRY_VERIFY(counter.paints.value(line) > 0);
        // The wait above ends at the first paint. Another round of events lets a second one
        // arrive, which the exact count below would then catch.
        QCoreApplication::processEvents();
        QVERIFY(HasBoxMark(line));
        QCOMPARE(counter.paints.value(line), 1);
        QCOMPARE(counter.paints.value(ground), 0);
        QCOMPARE(counter.paints.value(&window), 0);
    }

    void aOneLineBoxTooMarksTheTypedWordWhenLeft()
    {
        QWidget window;
        auto* line = new QLineEdit(&window);
        line->setMinimumWidth(line->fontMetrics().horizontalAdvance(u'x') * 40);
        AttachSpelling(line, *service, messenger);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        line->setFocus();
        QTRY_VERIFY(line->hasFocus());
        const auto* marker = line->findChild<LineSpellMarker*>();
        QTest::keyClicks(line, QStringLiteral("Good helo"));
        // Here the check has run, and helo is unmarked because the cursor still stands at its end,
        // not because nobody has looked yet.
        QTRY_VERIFY(!marker->HasPendingCheck());
        QCOMPARE(Marked(line, marker), QString());
        QTest::keyClicks(line, QStringLiteral(" wrold"));
        // The blank took the cursor off helo, so that word is marked, while wrold has become the
        // word being typed and is left out.
        QTRY_COMPARE(Marked(line, marker), QStringLiteral("helo"));
        QVERIFY(ShowsRed(line));
        // Typing in front of a mark moves it with its word.
        line->setCursorPosition(0);
        QTest::keyClicks(line, QStringLiteral("Very "));
        // With the cursor at the front, wrold is no longer being typed and gets its mark as well,
        // while helo keeps its own, now five characters further on.
        QTRY_COMPARE(Marked(line, marker), QStringLiteral("helo|wrold"));
        QCOMPARE(line->text(), QStringLiteral("Very Good helo wrold"));
    }

    void aSuggestionIsOneUndoStep()
    {
        QWidget window;
        const Box box = MakeBox(&window, QStringLiteral("I recieve mail"));
        window.show();
        box.edit->moveCursor(QTextCursor::End);
        // Typed before the replacement, so that the undo history has a step which the suggestion
        // must not be merged with.
        QTest::keyClicks(box.edit, QStringLiteral(" daily"));
        // Position 4 is inside recieve, which starts at 2. The cursor itself is at the end of the
        // text, so the word must be found by the position given.
        std::unique_ptr<QMenu> menu(SpellingMenu(box.edit, 4, *service, messenger));
        const QStringList suggestions = Suggestions(menu.get());
        QVERIFY(!suggestions.isEmpty() && suggestions.size() <= 8);
        QCOMPARE(suggestions.first(), QStringLiteral("receive"));
        Entry(menu.get(), QStringLiteral("receive"))->trigger();
        QCOMPARE(box.edit->toPlainText(), QStringLiteral("I receive mail daily"));
        // One step has to bring back the old word whole and leave the typed " daily" in place.
        box.edit->undo();
        QCOMPARE(box.edit->toPlainText(), QStringLiteral("I recieve mail daily"));
        box.edit->redo();
        QCOMPARE(box.edit->toPlainText(), QStringLiteral("I receive mail daily"));
    }
    void aSuggestionInAOneLineBoxIsOneUndoStep()
    {
        QLineEdit line;
        AttachSpelling(&line, *service, messenger);
        line.show();
        line.setText(QStringLiteral("I recieve"));
        // Position 9 is the end of the text, where the next keys go.
        line.setCursorPosition(9);
        QTest::keyClicks(&line, QStringLiteral(" mail"));
        std::unique_ptr<QMenu> menu(SpellingMenu(&line, 3, *service, messenger));
        Entry(menu.get(), QStringLiteral("receive"))->trigger();
        QCOMPARE(line.text(), QStringLiteral("I receive mail"));
        line.undo();
        QCOMPARE(line.text(), QStringLiteral("I recieve mail"));
        // A second step takes away the typed " mail", which shows that the suggestion and the
        // typing are separate steps.
        line.undo();
        QCOMPARE(line.text(), QStringLiteral("I recieve"));
    }
    void aSuggestionThatDoesNotFitCannotBeChosen()
    {
        LimitedLineEdit line;
        AttachSpelling(&line, *service, messenger);
        line.SetMaxTyped(8);
        line.setText(QStringLiteral("an exmp"));
        std::unique_ptr<QMenu> menu(SpellingMenu(&line, 4, *service, messenger));
        bool fitting = false;
        bool tooLong = false;
        for (QAction* action : menu->actions()) {
            if (action->objectName() != QLatin1String(kSuggestionName))
                continue;
            // The text is 7 characters, 3 of them outside exmp. With at most 8 allowed, 8 - 3 = 5
            // are left for the replacement, so a suggestion of six letters or more is disabled.
            QCOMPARE(action->isEnabled(), action->text().size() <= 5);
            (action->isEnabled() ? fitting : tooLong) = true;
        }
        // Without a suggestion that is too long, the loop would pass and say nothing about
        // disabling.
        QVERIFY(tooLong);
    }

    void addToDictionaryKeepsTheWord()
    {
        QWidget window;
        const Box box = MakeBox(&window, QStringLiteral("Zorizurov writes Zorizurov"));
        window.show();
        box.highlighter->CheckNow();
        QCOMPARE(Marked(box.edit), QStringLiteral("Zorizurov|Zorizurov"));
        std::unique_ptr<QMenu> menu(SpellingMenu(box.edit, 2, *service, messenger));
        menu->findChild<QAction*>(QLatin1String(kAddToDictionaryName))->trigger();
        // One trigger has to clear both marks, as the word stands in the text twice.
        QTRY_COMPARE(Marked(box.edit), QString());
        // The word is written once, with its capital letter and a line end, however often the text
        // holds it.
        QCOMPARE(ReadRaw(fixture.WordsPath()), QByteArray("Zorizurov\n"));
        QVERIFY(messenger.messages.isEmpty());
        // The next run reads it at start.
        SpellingService next(fixture.Places());
        next.Start();
        QVERIFY(!next.IsMisspelt(QStringLiteral("Zorizurov")));
    }
    void ignoreLeavesTheWordUnmarked()
    {
        QWidget window;
        const Box box = MakeBox(&window, QStringLiteral("a Zorizurov b"));
        // The text is there before spelling is attached, unlike in MakeBox, so no later change of
        // text announces the words.
        auto* line = new QLineEdit(QStringLiteral("by Zorizurov"), &window);
        AttachSpelling(line, *service, messenger);
        window.show();
        box.highlighter->CheckNow();
        QCOMPARE(Marked(box.edit), QStringLiteral("Zorizurov"));
        std::unique_ptr<QMenu> menu(SpellingMenu(box.edit, 5, *service, messenger));
        menu->findChild<QAction*>(QLatin1String(kIgnoreName))->trigger();
        QTRY_COMPARE(Marked(box.edit), QString());
        // The word was ignored from the other box's menu, and its mark must be gone here too.
        QTRY_COMPARE(Marked(line, line->findChild<LineSpellMarker*>()), QString());
        // Ignoring must not write to the word list; init removed that file, so its absence shows
        // that nothing was added.
        QVERIFY(!QFile::exists(fixture.WordsPath()));
    }

    void noDictionaryNoMarksNoBox()
    {
        // Replaces the service from init before any box is attached to it.
        service = std::make_unique<SpellingService>(fixture.NoDictionaries());
        service->Start();
        QWidget window;
        const Box box = MakeBox(&window, QStringLiteral("Helo wrold"));
        auto* line = new QLineEdit(QStringLiteral("Helo wrold"), &window);
        AttachSpelling(line, *service, messenger);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        box.highlighter->CheckNow();
        QCOMPARE(Marked(box.edit), QString());
        QVERIFY(!ShowsRed(box.edit));
        QVERIFY(!ShowsRed(line));
        std::unique_ptr<QMenu> menu(SpellingMenu(box.edit, 2, *service, messenger));
        // A menu still comes back without a dictionary, but it offers no way to add a word.
        QVERIFY(!menu->findChild<QAction*>(QLatin1String(kAddToDictionaryName)));
        QVERIFY(messenger.messages.isEmpty());
        // This list includes hidden windows as well, so a message box that was created but not
        // shown would be found too.
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<QMessageBox*>(w));
    }

    void theMenuKeyOpensTheMenuAtTheCursor()
    {
        QWidget window;
        const Box box = MakeBox(&window, QStringLiteral("I recieve"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        box.edit->setFocus();
        box.edit->moveCursor(QTextCursor::End);
        QStringList seen;
        // Queued before the event is sent, because the menu is expected to run while sendEvent is
        // being handled. The timer then fires with the menu open, notes its suggestions and closes
        // it so that the call can return.
        QTimer::singleShot(0, this, [&] {
            QTRY_VERIFY(QApplication::activePopupWidget());
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            // A popup of another kind gives null here; seen then stays empty and the check at the
            // end fails.
            if (menu) {
                seen = Suggestions(menu);
                menu->close();
            }
        });
        // The keyboard reason marks this as the menu key and not a click. The cursor stands at 9,
        // directly behind recieve, and the word that ends there has to be the one offered for
        // correction.
        QContextMenuEvent event(QContextMenuEvent::Keyboard, box.edit->cursorRect().center(),
                                box.edit->mapToGlobal(box.edit->cursorRect().center()));
        QApplication::sendEvent(box.edit, &event);
        QVERIFY(seen.contains(QStringLiteral("receive")));
    }
};

QTEST_MAIN(TestSpellWidgets)
#include "test_spellwidgets.moc"

/*
 * Checks the two labels under each text box of the program screen: how many stored lines the text
 * needs, and how long the line with the cursor is. Every test gets a new application with the
 * program screen already open, since init() writes an author file, starts the program and clicks
 * through the menu. The tests then type into a box, replace its text or load a program, and read
 * the labels back as text. The data-driven test also runs the transfer from screen to record, so
 * the label is compared with what the record received and not with a second count made here.
 */
#include "app/menucontrols.h"
#include "appfixture.h"
#include "child.h"
#include "filebytes.h"
#include "forms/formvalues.h"
#include "forms/programtransfer.h"
#include "model/programcontrols.h"
#include "model/programrecord.h"
#include "teststrings.h"
#include "widgets/fonts.h"
#include "widgets/formbinding.h"
#include "widgets/limitedtextedit.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

using namespace Qt::StringLiterals;

// The counters under the multi-line boxes: how many lines each box's text
// takes when Update stores it, and the length of the line being typed.

namespace {

// An unknown name ends the run in qFatal, which is why no return follows it. The reference points
// into what ProgramSections() hands out, so that has to outlive the call.
const ProgramSectionField& Section(const QString& name)
{
    for (const ProgramSectionField& s : ProgramSections()) {
        if (s.name == name)
            return s;
    }
    qFatal("no section %s", qPrintable(name));
}

QString Lines(int n, const QString& line)
{
    QStringList lines;
    for (int i = 1; i <= n; ++i)
        lines << line.arg(i);
    return lines.join(u"\r\n"_s);
}

} // namespace

class TestLineCounters : public QObject
{
    Q_OBJECT

    AppFixture* app_ = nullptr;

    // Usable only between init() and cleanup(), as app_ is null outside them.
    QWidget* Screen() const { return app_->controller->Program(); }
    template <typename W = QWidget> W* Child(const QString& name) const
    {
        // The :: is needed: without it the name would find this member, which takes no window, and
        // not the free function.
        return ::Child<W>(Screen(), name);
    }
    LimitedTextEdit* Box(const QString& section) const
    {
        return Child<LimitedTextEdit>(Section(section).control);
    }
    QLabel* Counter(const QString& section) const { return Child<QLabel>(u"lblLines"_s + section); }
    QLabel* CurrentLine(const QString& section = u"FIDDIZ"_s) const
    {
        return Child<QLabel>(u"lblCurrentLine"_s + section);
    }
    // Takes the box's parent as the tab page, so a box moved into a container inside its page
    // would no longer be found by indexOf(). The page has to be shown before setFocus(), because
    // Qt gives no focus to a hidden widget.
    void ShowTab(const QString& section) const
    {
        auto* tabs = Child<QTabWidget>(ProgramControls::Tabs);
        tabs->setCurrentIndex(tabs->indexOf(Box(section)->parentWidget()));
    }
    // No fixed colour is expected: a label warns when its text colour differs from the screen's
    // own, so the check does not depend on the palette in use.
    bool Warns(QLabel* label) const
    {
        return label->palette().color(QPalette::WindowText) !=
               Screen()->palette().color(QPalette::WindowText);
    }

private Q_SLOTS:
    void init()
    {
        app_ = new AppFixture;
        // The menu refuses to open the program screen without an author file, so this one has to
        // be there before Start() looks for it.
        app_->WriteFile(u"author.qmb"_s, NvLine("LINK", "   42"));
        QVERIFY(app_->Start());
        QTest::mouseClick(
            app_->controller->Menu()->findChild<QPushButton*>(MenuControls::ProgMaint),
            Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowExposed(Screen()));
    }
    void cleanup()
    {
        delete app_;
        app_ = nullptr;
    }

    void emptyBoxesShowNoLines()
    {
        for (const ProgramSectionField& s : ProgramSections()) {
            const int capacity = s.name == u"FIDDIZ"_s ? 10 : 150;
            QCOMPARE(Counter(s.name)->text(), u"0 of %1 lines"_s.arg(capacity));
            QVERIFY(!Warns(Counter(s.name)));
            QCOMPARE(CurrentLine(s.name)->text(), u"line 1: 0 of %1"_s.arg(s.width));
            // Each box is in a fixed-pitch font with its guide at the width.
            QVERIFY(IsFixedPitch(Box(s.name)->font()));
            QCOMPARE(Box(s.name)->GuideColumn(), s.width);
        }
        // Pins one width as a number. The loop above takes the widths from the section table and
        // would go along with a changed one.
        QCOMPARE(CurrentLine()->text(), u"line 1: 0 of 45"_s);
    }

    void typingUpdatesTheCounters()
    {
        ShowTab(u"FIDDIZ"_s);
        LimitedTextEdit* box = Box(u"FIDDIZ"_s);
        box->setFocus();
        QTest::keyClicks(box, u"Address book"_s);
        QCOMPARE(Counter(u"FIDDIZ"_s)->text(), u"1 of 10 lines"_s);
        QCOMPARE(CurrentLine()->text(), u"line 1: 12 of 45"_s);
        // A line break at the end starts no stored line until something
        // stands after it.
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(Counter(u"FIDDIZ"_s)->text(), u"1 of 10 lines"_s);
        QCOMPARE(CurrentLine()->text(), u"line 2: 0 of 45"_s);
        // A typed line longer than 45 is stored as two.
        QTest::keyClicks(box, QString(46, u'x'));
        // Address book takes one stored line and the 46 characters take two, of 45 and 1, which
        // makes 3. The other label counts the line as typed, before it is cut, and so reads 46 of
        // 45.
        QCOMPARE(Counter(u"FIDDIZ"_s)->text(), u"3 of 10 lines"_s);
        QCOMPARE(CurrentLine()->text(), u"line 2: 46 of 45"_s);
        // The cursor moving to another line shows that line.
        QTest::keyClick(box, Qt::Key_Up);
        QCOMPARE(CurrentLine()->text(), u"line 1: 12 of 45"_s);
        // Ctrl+End returns to the end of the x line, so Backspace takes one of the 46 away. The 45
        // left fit in one stored line and the count falls from 3 to 2.
        QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(CurrentLine()->text(), u"line 2: 45 of 45"_s);
        QCOMPARE(Counter(u"FIDDIZ"_s)->text(), u"2 of 10 lines"_s);

        ShowTab(u"KEYW"_s);
        Box(u"KEYW"_s)->setFocus();
        QTest::keyClicks(Box(u"KEYW"_s), u"address, phone"_s);
        QCOMPARE(Counter(u"KEYW"_s)->text(), u"1 of 150 lines"_s);
        QCOMPARE(CurrentLine(u"KEYW"_s)->text(), u"line 1: 14 of 70"_s);
        QTest::keyClick(Box(u"KEYW"_s), Qt::Key_Return);
        QTest::keyClicks(Box(u"KEYW"_s), u"dialer"_s);
        QCOMPARE(CurrentLine(u"KEYW"_s)->text(), u"line 2: 6 of 70"_s);
        QCOMPARE(CurrentLine(u"LONG"_s)->text(), u"line 1: 0 of 70"_s);
        // Each counter follows its own box only.
        QCOMPARE(Counter(u"LONG"_s)->text(), u"0 of 150 lines"_s);
        QCOMPARE(Counter(u"FIDDIZ"_s)->text(), u"2 of 10 lines"_s);
    }

    void textPutIntoABoxUpdatesItsCounter()
    {
        LimitedTextEdit* box = Box(u"FIDDIZ"_s);
        box->SetTextWhole(u"first\r\nsecond line"_s);
        QCOMPARE(Counter(u"FIDDIZ"_s)->text(), u"2 of 10 lines"_s);
        box->moveCursor(QTextCursor::End);
        QCOMPARE(CurrentLine()->text(), u"line 2: 11 of 45"_s);
        box->moveCursor(QTextCursor::Start);
        QCOMPARE(CurrentLine()->text(), u"line 1: 5 of 45"_s);

        // A loaded program fills them too, and Format changes them.
        app_->WriteFile(u"myprog.qmb"_s,
                        NvLine("LONG1", "one") + NvLine("LONG2", "two") + NvLine("LONG3", "three"));
        Child<QComboBox>(ProgramControls::Prog)->setEditText(u"myprog"_s);
        app_->messenger.answers = {true}; // the text put in is given up
        QTest::mouseClick(Child<QPushButton>(ProgramControls::GetProgram), Qt::LeftButton);
        // The file holds no FIDDIZ lines, so loading it also empties that box, whose count goes
        // from 2 to 0.
        QCOMPARE(Counter(u"LONG"_s)->text(), u"3 of 150 lines"_s);
        QCOMPARE(Counter(u"FIDDIZ"_s)->text(), u"0 of 10 lines"_s);
        ShowTab(u"LONG"_s);
        QTest::mouseClick(Child<QPushButton>(u"cmdLDFmt"_s), Qt::LeftButton);
        QCOMPARE(Box(u"LONG"_s)->Text(), u"one two three"_s);
        QCOMPARE(Counter(u"LONG"_s)->text(), u"1 of 150 lines"_s);
    }

    // The counter says what Update will store: the lines the screen
    // transfer needs for the box's text, of which the section keeps up to
    // its capacity.
    void countIsWhatUpdateStores_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("lines");
        const QString words =
            u"Keeps names, addresses and phone numbers and dials them through the modem. "_s;
        QTest::newRow("empty") << u"FIDDIZ"_s << QString() << 0;
        QTest::newRow("one line") << u"FIDDIZ"_s << u"Address book"_s << 1;
        QTest::newRow("break at the end") << u"FIDDIZ"_s << u"Address book\r\n"_s << 1;
        // Blank lines count when text follows them: a, two blank lines and b make 4.
        QTest::newRow("blank lines") << u"FIDDIZ"_s << u"a\r\n\r\n\r\nb"_s << 4;
        QTest::newRow("45 characters") << u"FIDDIZ"_s << QString(45, u'x') << 1;
        QTest::newRow("46 characters") << u"FIDDIZ"_s << QString(46, u'x') << 2;
        QTest::newRow("46 characters at 70") << u"LONG"_s << QString(46, u'x') << 1;
        // The 224 characters would fit in five lines of 45 if words could be split. Cut between
        // words they give lines of 44, 42, 42, 45, 40 and 6 characters.
        QTest::newRow("words cut at 45") << u"FIDDIZ"_s << words.repeated(3).trimmed() << 6;
        // The same text at 70 gives lines of 67, 70, 66 and 18 characters.
        QTest::newRow("words cut at 70") << u"REG"_s << words.repeated(3).trimmed() << 4;
        QTest::newRow("exactly ten") << u"FIDDIZ"_s << Lines(10, u"line %1"_s) << 10;
        QTest::newRow("twelve of ten") << u"FIDDIZ"_s << Lines(12, u"line %1"_s) << 12;
        QTest::newRow("150 of 150") << u"INST"_s << Lines(150, u"step %1"_s) << 150;
        QTest::newRow("200 of 150") << u"VINST"_s << Lines(200, u"step %1"_s) << 200;
        // A number and the sentence make 76 or 77 characters, so each of the 80 lines takes two at
        // 70. That is 160, ten more than the section keeps.
        QTest::newRow("long lines beyond 150")
            << u"PERM"_s << Lines(80, u"%1 "_s + words.trimmed()) << 160;
        QTest::newRow("keywords") << u"KEYW"_s << u"address, phone,\r\ndialer"_s << 2;
    }

    void countIsWhatUpdateStores()
    {
        QFETCH(QString, section);
        QFETCH(QString, text);
        QFETCH(int, lines);
        const ProgramSectionField& field = Section(section);
        Box(section)->SetTextWhole(text);

        // Reads the widgets into form values and those into the session's record, without a click
        // on Update.
        ProgramScreenToRecord(PullForm(Screen()), app_->session);
        const LineSection& stored = app_->session.Program.*field.field;
        // needed is what the text asks for and count is what was kept: twelve lines in FIDDIZ give
        // 12 and 10.
        QCOMPARE(stored.needed, lines);
        const int capacity = stored.Capacity();
        QCOMPARE(int(stored.count), std::min(lines, capacity));

        QString expected = u"%1 of %2 lines"_s.arg(lines).arg(capacity);
        if (lines > capacity)
            expected += u" - %1 will not be saved"_s.arg(lines - capacity);
        QCOMPARE(Counter(section)->text(), expected);
        QCOMPARE(Warns(Counter(section)), lines > capacity);

        // The line being typed: the last one, once the cursor is at the end.
        Box(section)->moveCursor(QTextCursor::End);
        const QStringList typed = text.split(u"\r\n"_s);
        QCOMPARE(
            CurrentLine(section)->text(),
            u"line %1: %2 of %3"_s.arg(typed.size()).arg(typed.last().size()).arg(field.width));
    }

    void warningComesAndGoesAtTheCapacity()
    {
        ShowTab(u"FIDDIZ"_s);
        LimitedTextEdit* box = Box(u"FIDDIZ"_s);
        box->SetTextWhole(Lines(10, u"line %1"_s));
        QCOMPARE(Counter(u"FIDDIZ"_s)->text(), u"10 of 10 lines"_s);
        QVERIFY(!Warns(Counter(u"FIDDIZ"_s)));

        box->setFocus();
        box->moveCursor(QTextCursor::End);
        // The break opens an empty eleventh line that is not stored, so the count stays at 10
        // until the x stands on it.
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(Counter(u"FIDDIZ"_s)->text(), u"10 of 10 lines"_s);
        QTest::keyClick(box, 'x');
        QCOMPARE(Counter(u"FIDDIZ"_s)->text(), u"11 of 10 lines - 1 will not be saved"_s);
        QVERIFY(Warns(Counter(u"FIDDIZ"_s)));
        QCOMPARE(CurrentLine()->text(), u"line 11: 1 of 45"_s);

        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(Counter(u"FIDDIZ"_s)->text(), u"10 of 10 lines"_s);
        QVERIFY(!Warns(Counter(u"FIDDIZ"_s)));
        // The other counters never warned.
        for (const char* other : {"LONG", "KEYW", "REG", "INST", "VINST", "PERM"})
            QVERIFY(!Warns(Counter(S(other))));
    }

    // The counters are no part of what the screen holds: the screen's values
    // and the file written are the same with any text in the counters.
    void countersAreNotTakenIntoTheRecord()
    {
        Box(u"FIDDIZ"_s)->SetTextWhole(Lines(12, u"line %1"_s));
        const FormValues values = PullForm(Screen());
        for (const ProgramSectionField& s : ProgramSections()) {
            QVERIFY(!values.text.contains(u"lblLines"_s + s.name));
            QVERIFY(!values.checked.contains(u"lblLines"_s + s.name));
            QVERIFY(!values.text.contains(u"lblCurrentLine"_s + s.name));
        }
        // The sum, 54, catches a label taken in under another name, which the checks by name above
        // would miss. It has to be changed along with the controls that PullForm reads.
        QCOMPARE(values.text.size() + values.checked.size() + values.index.size(),
                 qsizetype(32 + 1 + 7 + 10 + 4));
    }
};

// The Q_OBJECT class stands in a .cpp file, so the moc output has to be included after it; without
// that its meta-object would be missing at link time.
QTEST_MAIN(TestLineCounters)
#include "test_linecounters.moc"

#include "appfixture.h"
#include "child.h"
#include "filebytes.h"
#include "forms/formvalues.h"
#include "forms/programtransfer.h"
#include "model/programrecord.h"
#include "widgets/fonts.h"
#include "widgets/formbinding.h"
#include "widgets/limitedtextedit.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

// The counters under the multi-line boxes: how many lines each box's text
// takes when Update stores it, and the length of the line being typed.

namespace {

QString S(const char* text)
{
    return QString::fromLatin1(text);
}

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
    return lines.join(S("\r\n"));
}

} // namespace

class TestLineCounters : public QObject
{
    Q_OBJECT

    AppFixture* app_ = nullptr;

    QWidget* Screen() const { return app_->controller->Program(); }
    template <typename W = QWidget> W* Child(const QString& name) const
    {
        return ::Child<W>(Screen(), name);
    }
    LimitedTextEdit* Box(const QString& section) const
    {
        return Child<LimitedTextEdit>(Section(section).control);
    }
    QLabel* Counter(const QString& section) const { return Child<QLabel>(S("lblLines") + section); }
    QLabel* CurrentLine(const QString& section = S("FIDDIZ")) const
    {
        return Child<QLabel>(S("lblCurrentLine") + section);
    }
    void ShowTab(const QString& section) const
    {
        auto* tabs = Child<QTabWidget>(S("SSTab1"));
        tabs->setCurrentIndex(tabs->indexOf(Box(section)->parentWidget()));
    }
    bool Warns(QLabel* label) const
    {
        return label->palette().color(QPalette::WindowText) !=
               Screen()->palette().color(QPalette::WindowText);
    }

private Q_SLOTS:
    void init()
    {
        app_ = new AppFixture;
        app_->WriteFile(S("author.qmb"), NvLine("LINK", "   42"));
        QVERIFY(app_->Start());
        QTest::mouseClick(app_->controller->Menu()->findChild<QPushButton*>(S("cmdProgMaint")),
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
            const int capacity = s.name == S("FIDDIZ") ? 10 : 150;
            QCOMPARE(Counter(s.name)->text(), S("0 of %1 lines").arg(capacity));
            QVERIFY(!Warns(Counter(s.name)));
            QCOMPARE(CurrentLine(s.name)->text(), S("line 1: 0 of %1").arg(s.width));
            // Each box is in a fixed-pitch font with its guide at the width.
            QVERIFY(IsFixedPitch(Box(s.name)->font()));
            QCOMPARE(Box(s.name)->GuideColumn(), s.width);
        }
        QCOMPARE(CurrentLine()->text(), S("line 1: 0 of 45"));
    }

    void typingUpdatesTheCounters()
    {
        ShowTab(S("FIDDIZ"));
        LimitedTextEdit* box = Box(S("FIDDIZ"));
        box->setFocus();
        QTest::keyClicks(box, S("Address book"));
        QCOMPARE(Counter(S("FIDDIZ"))->text(), S("1 of 10 lines"));
        QCOMPARE(CurrentLine()->text(), S("line 1: 12 of 45"));
        // A line break at the end starts no stored line until something
        // stands after it.
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(Counter(S("FIDDIZ"))->text(), S("1 of 10 lines"));
        QCOMPARE(CurrentLine()->text(), S("line 2: 0 of 45"));
        // A typed line longer than 45 is stored as two.
        QTest::keyClicks(box, QString(46, u'x'));
        QCOMPARE(Counter(S("FIDDIZ"))->text(), S("3 of 10 lines"));
        QCOMPARE(CurrentLine()->text(), S("line 2: 46 of 45"));
        // The cursor moving to another line shows that line.
        QTest::keyClick(box, Qt::Key_Up);
        QCOMPARE(CurrentLine()->text(), S("line 1: 12 of 45"));
        QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(CurrentLine()->text(), S("line 2: 45 of 45"));
        QCOMPARE(Counter(S("FIDDIZ"))->text(), S("2 of 10 lines"));

        ShowTab(S("KEYW"));
        Box(S("KEYW"))->setFocus();
        QTest::keyClicks(Box(S("KEYW")), S("address, phone"));
        QCOMPARE(Counter(S("KEYW"))->text(), S("1 of 150 lines"));
        QCOMPARE(CurrentLine(S("KEYW"))->text(), S("line 1: 14 of 70"));
        QTest::keyClick(Box(S("KEYW")), Qt::Key_Return);
        QTest::keyClicks(Box(S("KEYW")), S("dialer"));
        QCOMPARE(CurrentLine(S("KEYW"))->text(), S("line 2: 6 of 70"));
        QCOMPARE(CurrentLine(S("LONG"))->text(), S("line 1: 0 of 70"));
        // Each counter follows its own box only.
        QCOMPARE(Counter(S("LONG"))->text(), S("0 of 150 lines"));
        QCOMPARE(Counter(S("FIDDIZ"))->text(), S("2 of 10 lines"));
    }

    void textPutIntoABoxUpdatesItsCounter()
    {
        LimitedTextEdit* box = Box(S("FIDDIZ"));
        box->SetTextWhole(S("first\r\nsecond line"));
        QCOMPARE(Counter(S("FIDDIZ"))->text(), S("2 of 10 lines"));
        box->moveCursor(QTextCursor::End);
        QCOMPARE(CurrentLine()->text(), S("line 2: 11 of 45"));
        box->moveCursor(QTextCursor::Start);
        QCOMPARE(CurrentLine()->text(), S("line 1: 5 of 45"));

        // A loaded program fills them too, and Format changes them.
        app_->WriteFile(S("myprog.qmb"),
                        NvLine("LONG1", "one") + NvLine("LONG2", "two") + NvLine("LONG3", "three"));
        Child<QComboBox>(S("cfm3Prog"))->setEditText(S("myprog"));
        app_->messenger.answers = {true}; // the text put in is given up
        QTest::mouseClick(Child<QPushButton>(S("cmdGetProgram")), Qt::LeftButton);
        QCOMPARE(Counter(S("LONG"))->text(), S("3 of 150 lines"));
        QCOMPARE(Counter(S("FIDDIZ"))->text(), S("0 of 10 lines"));
        ShowTab(S("LONG"));
        QTest::mouseClick(Child<QPushButton>(S("cmdLDFmt")), Qt::LeftButton);
        QCOMPARE(Box(S("LONG"))->Text(), S("one two three"));
        QCOMPARE(Counter(S("LONG"))->text(), S("1 of 150 lines"));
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
            S("Keeps names, addresses and phone numbers and dials them through the modem. ");
        QTest::newRow("empty") << S("FIDDIZ") << QString() << 0;
        QTest::newRow("one line") << S("FIDDIZ") << S("Address book") << 1;
        QTest::newRow("break at the end") << S("FIDDIZ") << S("Address book\r\n") << 1;
        QTest::newRow("blank lines") << S("FIDDIZ") << S("a\r\n\r\n\r\nb") << 4;
        QTest::newRow("45 characters") << S("FIDDIZ") << QString(45, u'x') << 1;
        QTest::newRow("46 characters") << S("FIDDIZ") << QString(46, u'x') << 2;
        QTest::newRow("46 characters at 70") << S("LONG") << QString(46, u'x') << 1;
        QTest::newRow("words cut at 45") << S("FIDDIZ") << words.repeated(3).trimmed() << 6;
        QTest::newRow("words cut at 70") << S("REG") << words.repeated(3).trimmed() << 4;
        QTest::newRow("exactly ten") << S("FIDDIZ") << Lines(10, S("line %1")) << 10;
        QTest::newRow("twelve of ten") << S("FIDDIZ") << Lines(12, S("line %1")) << 12;
        QTest::newRow("150 of 150") << S("INST") << Lines(150, S("step %1")) << 150;
        QTest::newRow("200 of 150") << S("VINST") << Lines(200, S("step %1")) << 200;
        QTest::newRow("long lines beyond 150")
            << S("PERM") << Lines(80, S("%1 ") + words.trimmed()) << 160;
        QTest::newRow("keywords") << S("KEYW") << S("address, phone,\r\ndialer") << 2;
    }

    void countIsWhatUpdateStores()
    {
        QFETCH(QString, section);
        QFETCH(QString, text);
        QFETCH(int, lines);
        const ProgramSectionField& field = Section(section);
        Box(section)->SetTextWhole(text);

        ProgramScreenToRecord(PullForm(Screen()), app_->session);
        const LineSection& stored = app_->session.Program.*field.field;
        QCOMPARE(stored.needed, lines);
        const int capacity = stored.Capacity();
        QCOMPARE(int(stored.count), std::min(lines, capacity));

        QString expected = S("%1 of %2 lines").arg(lines).arg(capacity);
        if (lines > capacity)
            expected += S(" - %1 will not be saved").arg(lines - capacity);
        QCOMPARE(Counter(section)->text(), expected);
        QCOMPARE(Warns(Counter(section)), lines > capacity);

        // The line being typed: the last one, once the cursor is at the end.
        Box(section)->moveCursor(QTextCursor::End);
        const QStringList typed = text.split(S("\r\n"));
        QCOMPARE(
            CurrentLine(section)->text(),
            S("line %1: %2 of %3").arg(typed.size()).arg(typed.last().size()).arg(field.width));
    }

    void warningComesAndGoesAtTheCapacity()
    {
        ShowTab(S("FIDDIZ"));
        LimitedTextEdit* box = Box(S("FIDDIZ"));
        box->SetTextWhole(Lines(10, S("line %1")));
        QCOMPARE(Counter(S("FIDDIZ"))->text(), S("10 of 10 lines"));
        QVERIFY(!Warns(Counter(S("FIDDIZ"))));

        box->setFocus();
        box->moveCursor(QTextCursor::End);
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(Counter(S("FIDDIZ"))->text(), S("10 of 10 lines"));
        QTest::keyClick(box, 'x');
        QCOMPARE(Counter(S("FIDDIZ"))->text(), S("11 of 10 lines - 1 will not be saved"));
        QVERIFY(Warns(Counter(S("FIDDIZ"))));
        QCOMPARE(CurrentLine()->text(), S("line 11: 1 of 45"));

        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(Counter(S("FIDDIZ"))->text(), S("10 of 10 lines"));
        QVERIFY(!Warns(Counter(S("FIDDIZ"))));
        // The other counters never warned.
        for (const char* other : {"LONG", "KEYW", "REG", "INST", "VINST", "PERM"})
            QVERIFY(!Warns(Counter(S(other))));
    }

    // The counters are no part of what the screen holds: the screen's values
    // and the file written are the same with any text in the counters.
    void countersAreNotTakenIntoTheRecord()
    {
        Box(S("FIDDIZ"))->SetTextWhole(Lines(12, S("line %1")));
        const FormValues values = PullForm(Screen());
        for (const ProgramSectionField& s : ProgramSections()) {
            QVERIFY(!values.text.contains(S("lblLines") + s.name));
            QVERIFY(!values.checked.contains(S("lblLines") + s.name));
            QVERIFY(!values.text.contains(S("lblCurrentLine") + s.name));
        }
        QCOMPARE(values.text.size() + values.checked.size() + values.index.size(),
                 qsizetype(32 + 1 + 7 + 10 + 4));
    }
};

QTEST_MAIN(TestLineCounters)
#include "test_linecounters.moc"

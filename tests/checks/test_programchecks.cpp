/*
 * Checks the rules for a program record one at a time. CleanProgram builds a record that breaks
 * none of them, and Context supplies the file name, author link and day that suit it. A table row
 * then applies a small change and names the tag that must come, with its message, or must stay
 * away. The rule test looks just at the row's own tag, while reportedSeverity demands that it be
 * the sole issue. Further tests cover file lines, a context without file or author, and the rule
 * table itself.
 */
#include "checks/checkrules.h"
#include "checks/programchecks.h"
#include "classes/classtable.h"
#include "filebytes.h"
#include "model/programrecord.h"

#include <QtTest>

namespace {

using Change = void (*)(ProgramRecord&);

// Resets the section, then fills lines and count but not needed, so the rows on too many lines set
// needed themselves. The list must fit the section.
void SetLines(LineSection& section, const QStringList& lines)
{
    section.Reset();
    for (qsizetype i = 0; i < lines.size(); ++i)
        section.lines[i] = lines[i];
    section.count = static_cast<qint16>(lines.size());
}

// A program that breaks no rule: every later row changes one thing in it.
ProgramRecord CleanProgram()
{
    ProgramRecord r;
    // The 42 has to equal authorLink in Context, or the clean record would report
    // program-author-differs.
    r.Reset(1, 42);
    // Text fields are held at fixed widths filled with blanks, so the rows below empty a name with
    // eight blanks and not with an empty string.
    r.PROGRAM = Pad("MYPROG", 8);
    r.MAINTTYPE = "U";
    r.MAINTDATE = QDate(1996, 9, 1);
    r.SHORTDESC = Pad("Calendar", 20);
    r.MEDDESC = Pad("Calendar with reminders", 40);
    r.VERSION = Pad("2.1", 10);
    r.ORIGDATE = QDate(1994, 5, 2);
    r.CURDATE = QDate(1996, 8, 30);
    r.ZIP1 = Pad("MYPROG21", 8);
    r.SIZE1 = 350;
    // A ticked box is -1 and an unticked one 0.
    r.ENVDOS = -1;
    // The record holds a position in LevelOneClasses, with 0 for (None).
    r.CLASS1 = 5;
    SetLines(r.FIDDIZ, {"MYPROG 2.1 - a calendar", "with reminders."});
    SetLines(r.KEYW, {"calendar, reminder"});
    return r;
}

CheckContext Context()
{
    // The file name and link agree with CleanProgram, and the day is later than its dates. A
    // change on one side must be matched on the other.
    CheckContext context;
    context.fileName = "MYPROG.qmb";
    context.authorLink = 42;
    context.today = QDate(2000, 1, 1);
    return context;
}

QStringList TagsOf(const QList<CheckIssue>& issues)
{
    QStringList tags;
    for (const CheckIssue& issue : issues)
        tags.append(issue.tag);
    return tags;
}

} // namespace

// Lets the function pointer type serve as a test column. The macro must stand outside a namespace
// and before the first addColumn or QFETCH of Change.
Q_DECLARE_METATYPE(Change)

class TestProgramChecks : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanProgramHasNoIssue()
    {
        QCOMPARE(TagsOf(CheckProgram(CleanProgram(), Context())), QStringList());
    }

    // Each rule: one row that triggers it, with its message, and a
    // neighbouring change that does not.
    void rule_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("message"); // empty: the tag must not come

        QTest::newRow("name missing")
            << Change([](ProgramRecord& r) { r.PROGRAM = Pad("", 8); }) << "program-name-missing"
            << "PROGRAM is empty: no program name";
        QTest::newRow("name in other case")
            << Change([](ProgramRecord& r) { r.PROGRAM = Pad("myprog", 8); })
            << "program-name-differs"
            << "";
        // This also breaks the fiddiz-first-line rule, which does not matter because the rule test
        // filters by tag.
        QTest::newRow("name differs")
            << Change([](ProgramRecord& r) { r.PROGRAM = Pad("OTHER", 8); })
            << "program-name-differs"
            << "PROGRAM is OTHER but the file is MYPROG.qmb";
        QTest::newRow("author differs")
            << Change([](ProgramRecord& r) { r.PLINK = 999; }) << "program-author-differs"
            << "PLINK is 999, the author file's LINK is 42";
        QTest::newRow("short description blank")
            << Change([](ProgramRecord& r) { r.SHORTDESC = Pad("", 20); })
            << "short-description-missing"
            << "SHORTDESC is empty: no short description";
        QTest::newRow("short description one letter")
            << Change([](ProgramRecord& r) { r.SHORTDESC = Pad(" x", 20); })
            << "short-description-missing"
            << "";
        QTest::newRow("medium description")
            << Change([](ProgramRecord& r) { r.MEDDESC = Pad("", 40); })
            << "medium-description-missing"
            << "MEDDESC is empty: no medium description";
        QTest::newRow("version") << Change([](ProgramRecord& r) { r.VERSION = Pad("", 10); })
                                 << "version-missing"
                                 << "VERSION is empty: no program version";
        QTest::newRow("fiddiz empty")
            << Change([](ProgramRecord& r) { SetLines(r.FIDDIZ, {}); }) << "fiddiz-missing"
            << "FIDDIZ is empty: no File_id.Diz text";
        // The count is 2, yet lines holding just blanks are taken as no text.
        QTest::newRow("fiddiz blank lines") << Change([](ProgramRecord& r) {
            SetLines(r.FIDDIZ, {"", "  "});
        }) << "fiddiz-missing"
                                            << "FIDDIZ is empty: no File_id.Diz text";
        // The fourth entry, index 3 in the section, is reported as FIDDIZ4 because names count
        // from 1.
        QTest::newRow("fiddiz 47 characters") << Change([](ProgramRecord& r) {
            SetLines(r.FIDDIZ, {"MYPROG", "a", "b", QString(47, u'x')});
        }) << "fiddiz-line-too-long"
                                              << "FIDDIZ4 is 47 characters, 45 fit";
        QTest::newRow("fiddiz 45 characters") << Change([](ProgramRecord& r) {
            SetLines(r.FIDDIZ, {"MYPROG", QString(45, u'x')});
        }) << "fiddiz-line-too-long"
                                              << "";
        // LONG and PERM lines may have 70 characters where FIDDIZ allows 45; 71 is the first
        // length refused.
        QTest::newRow("long 71 characters") << Change([](ProgramRecord& r) {
            SetLines(r.LONG, {"a", QString(71, u'x')});
        }) << "section-line-too-long"
                                            << "LONG2 is 71 characters, 70 fit";
        QTest::newRow("perm 70 characters")
            << Change([](ProgramRecord& r) { SetLines(r.PERM, {QString(70, u'x')}); })
            << "section-line-too-long"
            << "";
        // The rule reads needed, the lines the whole text would take, while count is still 2. Ten
        // fit, so 11 is the first number to fail; INST below does the same at 150 and 151.
        QTest::newRow("fiddiz needs 11 lines")
            << Change([](ProgramRecord& r) { r.FIDDIZ.needed = 11; }) << "fiddiz-too-many-lines"
            << "FIDDIZ needs 11 lines, 10 fit";
        QTest::newRow("fiddiz needs 10 lines")
            << Change([](ProgramRecord& r) { r.FIDDIZ.needed = 10; }) << "fiddiz-too-many-lines"
            << "";
        QTest::newRow("inst needs 151 lines")
            << Change([](ProgramRecord& r) { r.INST.needed = 151; }) << "section-too-many-lines"
            << "INST needs 151 lines, 150 fit";
        QTest::newRow("inst needs 150 lines")
            << Change([](ProgramRecord& r) { r.INST.needed = 150; }) << "section-too-many-lines"
            << "";
        QTest::newRow("first line without the name") << Change([](ProgramRecord& r) {
            SetLines(r.FIDDIZ, {"A calendar", "MYPROG 2.1"});
        }) << "fiddiz-first-line"
                                                     << "FIDDIZ1 does not name the program MYPROG";
        QTest::newRow("first line names it in small letters")
            << Change([](ProgramRecord& r) { SetLines(r.FIDDIZ, {"myprog, a calendar"}); })
            << "fiddiz-first-line"
            << "";
        QTest::newRow("no class") << Change([](ProgramRecord& r) { r.CLASS1 = 0; })
                                  << "class-missing"
                                  << "No class chosen: CLASS1 to CLASS4 are all (None)";
        // A single class in whichever of the four fields will do. The comma joins two assignments
        // into one statement.
        QTest::newRow("only the fourth class")
            << Change([](ProgramRecord& r) { r.CLASS1 = 0, r.CLASS4 = 7; }) << "class-missing"
            << "";
        // CLASS3 gets the 5 that CLASS1 holds. The expected name is read from the class table, so
        // the row stays right if the text of entry 5 changes.
        QTest::newRow("class twice")
            << Change([](ProgramRecord& r) { r.CLASS3 = 5; }) << "class-repeated"
            << "CLASS3 repeats CLASS1, \"" + LevelOneClasses()[5].trimmed() + "\"";
        QTest::newRow("two different classes")
            << Change([](ProgramRecord& r) { r.CLASS2 = 6; }) << "class-repeated"
            << "";
        // 1 January 1970 stands for no date, so type U is reported; in the next row type A with
        // the same date is not.
        QTest::newRow("update without date")
            << Change([](ProgramRecord& r) { r.MAINTDATE = QDate(1970, 1, 1); })
            << "revision-date-missing"
            << "MAINTDATE is empty for a revision of type U (Update)";
        QTest::newRow("add without date") << Change([](ProgramRecord& r) {
            r.MAINTTYPE = "A";
            r.MAINTDATE = QDate(1970, 1, 1);
        }) << "revision-date-missing"
                                          << "";
        QTest::newRow("current before original")
            << Change([](ProgramRecord& r) { r.CURDATE = QDate(1994, 5, 1); })
            << "release-dates-order"
            << "CURDATE 5/1/1994 is before ORIGDATE 5/2/1994";
        QTest::newRow("same day") << Change([](ProgramRecord& r) { r.CURDATE = r.ORIGDATE; })
                                  << "release-dates-order"
                                  << "";
        // Today is 1 January 2000 in Context, so 1/2/2000 is tomorrow, written month first.
        QTest::newRow("released tomorrow")
            << Change([](ProgramRecord& r) { r.CURDATE = QDate(2000, 1, 2); }) << "date-in-future"
            << "CURDATE 1/2/2000 is after today, 1/1/2000";
        QTest::newRow("released today")
            << Change([](ProgramRecord& r) { r.CURDATE = QDate(2000, 1, 1); }) << "date-in-future"
            << "";
        // SIZE1 is cleared as well, because a size without a name falls under size-without-file.
        QTest::newRow("no first file") << Change([](ProgramRecord& r) {
            r.ZIP1 = Pad("", 8);
            r.SIZE1 = 0;
        }) << "zip-missing"
                                       << "ZIP1 is empty: no distribution file named";
        // GAME.ZIP is just eight characters, so a name with its extension can fit the field and
        // needs a rule of its own.
        QTest::newRow("file with extension")
            << Change([](ProgramRecord& r) { r.ZIP1 = Pad("GAME.ZIP", 8); }) << "zip-name-extension"
            << "ZIP1 is \"GAME.ZIP\": a name with a dot, give it without its extension";
        // SSIZE is set so that the named screen file does not also lack a size. The message lists
        // the refused characters in turn and spells the blank as a word.
        QTest::newRow("screen name with blank and plus")
            << Change([](ProgramRecord& r) {
                   r.SCREEN = Pad("MY S+B", 8);
                   r.SSIZE = 10;
               })
            << "zip-name-invalid"
            << "SCREEN is \"MY S+B\": a DOS file name cannot hold blank, +";
        QTest::newRow("name with DOS punctuation")
            << Change([](ProgramRecord& r) { r.ZIP1 = Pad("A_B-C~1$", 8); }) << "zip-name-invalid"
            << "";
        QTest::newRow("named file without size")
            << Change([](ProgramRecord& r) { r.ZIP2 = Pad("EXTRA", 8); }) << "zip-size-missing"
            << "ZIP2 is EXTRA but SIZE2 is 0";
        QTest::newRow("screen file without size")
            << Change([](ProgramRecord& r) { r.SCREEN = Pad("SHOTS", 8); }) << "zip-size-missing"
            << "SCREEN is SHOTS but SSIZE is 0";
        QTest::newRow("size without file")
            << Change([](ProgramRecord& r) { r.SIZE3 = 12.5; }) << "size-without-file"
            << "SIZE3 is 12.5 but ZIP3 is empty";
        QTest::newRow("screen size without file")
            << Change([](ProgramRecord& r) { r.SSIZE = 80; }) << "size-without-file"
            << "SSIZE is 80 but SCREEN is empty";
        // ENVDOS is the one environment in the clean record, so clearing it leaves none. The next
        // row shows that text in TEXTENV is enough instead.
        QTest::newRow("no environment")
            << Change([](ProgramRecord& r) { r.ENVDOS = 0; }) << "environment-missing"
            << "No environment: no box ticked and TEXTENV is empty";
        QTest::newRow("environment as text only") << Change([](ProgramRecord& r) {
            r.ENVDOS = 0;
            r.TEXTENV = Pad("CP/M", 15);
        }) << "environment-missing"
                                                  << "";
        // The tick and the size must agree in both directions; each of the two mismatches has its
        // own message under one tag.
        QTest::newRow("hard disk without size")
            << Change([](ProgramRecord& r) { r.HDREQ = -1; }) << "hard-disk-inconsistent"
            << "HDREQ is ticked but HDSIZE is 0";
        QTest::newRow("hard disk size without tick")
            << Change([](ProgramRecord& r) { r.HDSIZE = 1.5; }) << "hard-disk-inconsistent"
            << "HDSIZE is 1.5 but HDREQ is not ticked";
        QTest::newRow("hard disk with size") << Change([](ProgramRecord& r) {
            r.HDREQ = -1;
            r.HDSIZE = 2;
        }) << "hard-disk-inconsistent"
                                             << "";
        QTest::newRow("no keywords")
            << Change([](ProgramRecord& r) { SetLines(r.KEYW, {}); }) << "keywords-missing"
            << "KEYW is empty: no keywords";
    }

    void rule()
    {
        QFETCH(Change, change);
        QFETCH(QString, tag);
        QFETCH(QString, message);
        ProgramRecord record = CleanProgram();
        change(record);
        QList<CheckIssue> matching;
        for (const CheckIssue& issue : CheckProgram(record, Context()))
            if (issue.tag == tag)
                matching.append(issue);
        // An empty message passes whenever the tag does not come, so the tag in such a row must be
        // spelt exactly as in the row that triggers it.
        if (message.isEmpty()) {
            QCOMPARE(matching.size(), 0);
            return;
        }
        QCOMPARE(matching.size(), 1);
        QCOMPARE(matching[0].message, message);
        QCOMPARE(matching[0].severity, FindCheckRule(tag)->severity);
        QVERIFY(!matching[0].explanation.isEmpty());
    }

    // The line of an issue is the line of its field in the file.
    void issuesCarryTheirFieldsLine()
    {
        ProgramRecord record = CleanProgram();
        SetLines(record.FIDDIZ, {"MYPROG", "b", "c", QString(47, u'x')});
        record.VERSION = Pad("", 10);
        CheckContext context = Context();
        // The map gives the file line of a field. VERSION is not in it and falls back to 0, while
        // FIDDIZ4 gets 57.
        context.lines = {{"FIDDIZ4", 57}};
        const QList<CheckIssue> issues = CheckProgram(record, context);
        QCOMPARE(issues.size(), 2);
        QCOMPARE(issues[0].field, "VERSION");
        QCOMPARE(issues[0].line, 0); // the file has no VERSION line
        QCOMPARE(issues[1].field, "FIDDIZ4");
        QCOMPARE(issues[1].line, 57);
    }

    // A screen names no file and may check without an author file.
    void screenContextSkipsTheFileRules()
    {
        ProgramRecord record = CleanProgram();
        record.PROGRAM = Pad("OTHER", 8);
        record.PLINK = 7;
        CheckContext context = Context();
        // An empty file name and an unset link turn off the two comparisons that OTHER and 7 would
        // fail against Context.
        context.fileName.clear();
        context.authorLink.reset();
        // The first line has to follow the new name, or fiddiz-first-line would be left.
        SetLines(record.FIDDIZ, {"OTHER, a calendar"});
        QCOMPARE(TagsOf(CheckProgram(record, context)), QStringList());
    }

    void everyTagHasSeverityAndExplanation()
    {
        QSet<QString> tags;
        for (const CheckRule& rule : CheckRules()) {
            // Rules are looked up by tag, so two rules with the same tag could not be told apart.
            QVERIFY2(!tags.contains(rule.tag), qPrintable(rule.tag));
            tags.insert(rule.tag);
            QVERIFY2(rule.explanation.size() > 40, qPrintable(rule.tag));
        }
        QCOMPARE(FindCheckRule("no-such-rule"), nullptr);
    }

    // What the check reports weighs as much as the problem does for the
    // publisher: a line its tools would cut is an error, a class given twice
    // a warning, a first line without the program's name only a hint.
    void reportedSeverity_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<QString>("tag");
        // Severity travels as an int, which a test table carries without a metatype declaration.
        QTest::addColumn<int>("severity");
        QTest::newRow("line too long") << Change([](ProgramRecord& r) {
            SetLines(r.FIDDIZ, {"MYPROG", QString(46, u'x')});
        }) << "fiddiz-line-too-long" << int(Severity::Error);
        QTest::newRow("class twice") << Change([](ProgramRecord& r) { r.CLASS3 = 5; })
                                     << "class-repeated" << int(Severity::Warning);
        QTest::newRow("first line without the name") << Change([](ProgramRecord& r) {
            SetLines(r.FIDDIZ, {"A calendar", "MYPROG 2.1"});
        }) << "fiddiz-first-line" << int(Severity::Info);
    }
    void reportedSeverity()
    {
        QFETCH(Change, change);
        QFETCH(QString, tag);
        QFETCH(int, severity);
        ProgramRecord record = CleanProgram();
        change(record);
        const QList<CheckIssue> issues = CheckProgram(record, Context());
        // The list must be exactly this tag, so a change in this table may break just one rule. It
        // also makes sure there is a first issue to read.
        QCOMPARE(TagsOf(issues), QStringList{tag});
        QCOMPARE(int(issues.constFirst().severity), severity);
    }
};

QTEST_GUILESS_MAIN(TestProgramChecks)
#include "test_programchecks.moc"

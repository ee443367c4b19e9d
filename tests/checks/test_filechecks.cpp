#include "checks/checkfolder.h"
#include "checks/filechecks.h"
#include "checks/screenchecks.h"
#include "forms/formvalues.h"
#include "model/authorcontrols.h"
#include "model/authorrecord.h"
#include "model/programcontrols.h"
#include "model/programrecord.h"
#include "recordingmessenger.h"
#include "session/session.h"

#include "filebytes.h"
#include "samplefiles.h"
#include "testfiles.h"

#include <QtTest>

namespace {

// A fixed day keeps results independent of the clock and lies after the dates in the clean file.
const QDate kToday(2000, 1, 1);

// "tag line field message" for each issue, to compare whole.
QStringList Described(const QList<CheckIssue>& issues)
{
    // Field and message go into one arg call, so a percent sign and digit inside the field is not
    // taken for the next placeholder. An empty field leaves two blanks in a row.
    QStringList out;
    for (const CheckIssue& issue : issues)
        out.append(QStringLiteral("%1 %2 %3 %4")
                       .arg(issue.tag)
                       .arg(issue.line)
                       .arg(issue.field, issue.message));
    return out;
}

// A program file that breaks no rule, 26 single lines then FIDDIZ1 and KEYW1.
QByteArray CleanProgramFile()
{
    // The order fixes the line numbers tests expect: PLINK is 1, PROGRAM 3, MAINTDATE 5, KEYW1 17.
    // The values also fit together, such as ZIP1 with SIZE1 and FIDDIZ1 naming MYPROG; a change to
    // one can break a paired rule.
    return NvLine("PLINK", "42") + NvLine("CLASSLEVEL", "1") + NvLine("PROGRAM", "MYPROG  ") +
           NvLine("MAINTTYPE", "U") + NvLine("MAINTDATE", "9/1/1996") +
           NvLine("SHORTDESC", Pad("Calendar", 20)) + NvLine("MEDDESC", Pad("A calendar", 40)) +
           NvLine("VERSION", Pad("2.1", 10)) + NvLine("ORIGDATE", "5/2/1994") +
           NvLine("CURDATE", "8/30/1996") + NvLine("ZIP1", "MYPROG21") + NvLine("SIZE1", "350") +
           NvLine("ENVDOS", "T") + NvLine("CLASS1", " 200") + NvLine("HDREQ", "F") +
           NvLine("FIDDIZ1", "MYPROG 2.1 - a calendar") + NvLine("KEYW1", "calendar");
}

// Owns a temporary directory that is deleted with the object, so its paths are good only while the
// Folder lives.
class Folder
{
public:
    QString Path(const QString& name) const { return dir.filePath(name); }
    QString Write(const QString& name, const QByteArray& bytes)
    {
        // QVERIFY leaves by a plain return, which a method with a result cannot use, so a failed
        // write stops the run.
        if (!WriteRaw(Path(name), bytes))
            qFatal("cannot write a test file");
        return Path(name);
    }
    QTemporaryDir dir;
};

} // namespace

class TestFileChecks : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanFilesHaveNoIssue()
    {
        Folder folder;
        QCOMPARE(
            Described(CheckProgramFile(folder.Write("MYPROG.qmb", CleanProgramFile()), 42, kToday)
                          .issues),
            QStringList());
        QCOMPARE(
            Described(
                CheckAuthorFile(folder.Write("author.qmb", SampleAuthorFile()), kToday).issues),
            QStringList());
    }

    // Every message of the reader, with the line it came from; the lines
    // after it are still read.
    void readerMessagesBecomeIssuesWithTheirLines()
    {
        Folder folder;
        // The six added lines are 18 to 23. FIDDIZ11 is past the ten lines that fit, LONG0 is
        // below the first number, KEYWX has no number, and LONG1 has a stray x before its opening
        // quote.
        const QByteArray bytes = CleanProgramFile() + NvLine("VENDOR", "x") +
                                 NvLine("FIDDIZ11", "x") + NvLine("LONG0", "x") +
                                 NvLine("KEYWX", "x") + "x\"LONG1\",\"Fine\"\r\n" +
                                 NvLine("PERM151", "x");
        const FileCheck check = CheckProgramFile(folder.Write("MYPROG.qmb", bytes), 42, kToday);
        QVERIFY(check.readable);
        QCOMPARE(Described(check.issues),
                 QStringList({
                     "file-line-ignored 18 VENDOR Unknown line in Program in file. Ignored",
                     "file-line-ignored 19 FIDDIZ11 Invalid line in FIDDIZ. Ignored",
                     "file-line-ignored 20 LONG0 Invalid line in LONG. Ignored",
                     "file-line-ignored 21 KEYWX Invalid line in KEYW. Ignored",
                     "file-line-ignored 22 LONG1 invalid character in name/value - ignored",
                     "file-line-ignored 23 PERM151 Invalid line in PERM. Ignored",
                 }));

        const QByteArray author = SampleAuthorFile() + NvLine("NICKNAME", "Annie") + "\r\n";
        QCOMPARE(Described(CheckAuthorFile(folder.Write("author.qmb", author), kToday).issues),
                 QStringList({
                     "file-line-ignored 28 NICKNAME Invalid field in Author file - NICKNAME - "
                     "ignored",
                     "file-line-ignored 29  Invalid field in Author file -  - ignored",
                 }));
    }

    // What a load passes over or trims to width is checked as the file holds it.
    // The reader speaks of each character of a damaged line; the check names
    // the line once.
    void aDamagedLineIsOneIssue()
    {
        Folder folder;
        const QByteArray bytes = CleanProgramFile() + "junk line\r\n" + "more junk\r\n";
        const FileCheck check = CheckProgramFile(folder.Write("MYPROG.qmb", bytes), 42, kToday);
        QCOMPARE(Described(check.issues),
                 QStringList({
                     "file-line-ignored 18  invalid character in name/value - ignored",
                     "file-line-ignored 19  invalid character in name/value - ignored",
                 }));
    }

    void fileValuesAsTheFileHoldsThem()
    {
        Folder folder;
        QByteArray bytes = CleanProgramFile();
        // One line replaces one line, so the numbers 1 and 5 hold. The search text must equal the
        // line in CleanProgramFile, or nothing is replaced. 1/1/1970 counts as an empty date.
        bytes.replace(NvLine("PLINK", "42"), NvLine("PLINK", "999"));
        bytes.replace(NvLine("MAINTDATE", "9/1/1996"), NvLine("MAINTDATE", "1/1/1970"));
        bytes += NvLine("CLASS3", "200") + NvLine("FIDDIZ2", "b") +
                 NvLine("FIDDIZ4", Pad("", 47).replace(' ', 'x'));
        const FileCheck check = CheckProgramFile(folder.Write("MYPROG.qmb", bytes), 42, kToday);
        QCOMPARE(Described(check.issues),
                 QStringList({
                     "program-author-differs 1 PLINK PLINK is 999, the author file's LINK is 42",
                     "revision-date-missing 5 MAINTDATE MAINTDATE is empty for a revision of type "
                     "U (Update)",
                     "class-repeated 18 CLASS3 CLASS3 repeats CLASS1, \"200 Accounting/Financial\"",
                     "fiddiz-line-too-long 20 FIDDIZ4 FIDDIZ4 is 47 characters, 45 fit",
                 }));
        // Without an author file the number is not compared.
        QVERIFY(!Described(CheckProgramFile(folder.Path("MYPROG.qmb"), std::nullopt, kToday).issues)
                     .join('\n')
                     .contains("program-author-differs"));
    }

    void unreadableFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("directory");
        QTest::addColumn<QString>("message");
        // The text after the colon is the system's own error message in its Unix wording.
        QTest::newRow("missing") << "GONE.qmb" << false
                                 << "cannot read GONE.qmb: No such file or directory";
        QTest::newRow("directory") << "DIR.qmb" << true << "cannot read DIR.qmb: Is a directory";
        QTest::newRow("author missing")
            << "author.qmb" << false << "cannot read author.qmb: No such file or directory";
    }

    void unreadableFiles()
    {
        QFETCH(QString, name);
        QFETCH(bool, directory);
        QFETCH(QString, message);
        Folder folder;
        if (directory)
            QVERIFY(QDir(folder.dir.path()).mkdir(name));
        const QList<FileCheck> checks = CheckFiles({folder.Path(name)}, kToday);
        QCOMPARE(checks.size(), 1);
        QVERIFY(!checks[0].readable);
        QCOMPARE(Described(checks[0].issues), QStringList({"unreadable 0  " + message}));
        QCOMPARE(checks[0].issues[0].severity, Severity::Error);
    }

    void folderOrderAndAuthorLink()
    {
        Folder folder;
        // These names tell sort orders apart. Case-sensitive order would put Beta.QMB before
        // alpha.qmb, and plain case-blind order would put alpha.qmb before AUTHOR.qmb. Expected
        // are the author file first, then programs without regard to case, leaving out notes.txt
        // and the directory sub.qmb.
        folder.Write("zeta.qmb", CleanProgramFile());
        folder.Write("Beta.QMB", CleanProgramFile());
        folder.Write("alpha.qmb", CleanProgramFile());
        folder.Write("notes.txt", "x");
        folder.Write("AUTHOR.qmb", SampleAuthorFile()); // LINK 417
        QVERIFY(QDir(folder.dir.path()).mkdir("sub.qmb"));
        const QStringList files = FolderCheckFiles(folder.dir.path());
        QStringList names;
        for (const QString& path : files)
            names.append(QFileInfo(path).fileName());
        QCOMPARE(names, QStringList({"AUTHOR.qmb", "alpha.qmb", "Beta.QMB", "zeta.qmb"}));

        // No author number is passed in: the 417 comes from the LINK of AUTHOR.qmb in the same
        // list. Results keep the order of the paths.
        const QList<FileCheck> checks = CheckFiles(files, kToday);
        QCOMPARE(checks.size(), 4);
        QCOMPARE(Described(checks[0].issues), QStringList());
        QCOMPARE(Described(checks[1].issues),
                 QStringList({"program-author-differs 1 PLINK PLINK is 42, the author file's LINK "
                              "is 417",
                              "program-name-differs 3 PROGRAM PROGRAM is MYPROG but the file is "
                              "alpha.qmb"}));
    }

    // The screen is checked as Update would write it, the session untouched.
    void programScreen()
    {
        Session session;
        RecordingMessenger messenger;
        session.Classes.BuildClasses(1, messenger);
        // Equal to the number box, so no author issue comes; RevAdd below is a revision type that
        // needs no date.
        session.Author.LINK = 42;
        FormValues screen;
        screen.text[ProgramControls::AuthNumber] = "   42";
        screen.text[ProgramControls::Prog] = "  ";
        screen.checked[ProgramControls::RevAdd] = true;
        // Nine words with their blanks fill 45 characters, so 100 words take 11 full lines and a
        // twelfth for the last word.
        screen.text[Facts(ProgramField::FIDDIZ).control] =
            QString("word ").repeated(100); // 11 lines of 45
        const QList<CheckIssue> issues = CheckProgramScreen(screen, session);
        QStringList tags;
        for (const CheckIssue& issue : issues) {
            tags.append(issue.tag);
            QCOMPARE(issue.line, 0);
        }
        QCOMPARE(tags, QStringList({"program-name-missing", "short-description-missing",
                                    "medium-description-missing", "version-missing", "zip-missing",
                                    "environment-missing", "class-missing", "fiddiz-too-many-lines",
                                    "keywords-missing"}));
        // There is no fiddiz-first-line issue in the list although the text names no program, as
        // the name box is blank.
        QCOMPARE(issues[7].message, "FIDDIZ needs 12 lines, 10 fit");
        QCOMPARE(session.ProgramState, 0);
        QCOMPARE(session.Program.FIDDIZ.count, 0);
    }

    void authorScreen_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("missing");
        // A box without a number, and one Update refuses, keep the number
        // the record holds.
        QTest::newRow("not valid") << "(Not Valid)" << false;
        QTest::newRow("six digits") << "123456" << false;
        // Zero is taken as a number and replaces the 42, so the author number counts as missing.
        QTest::newRow("zero") << "0" << true;
        QTest::newRow("number") << "  42 " << false;
    }

    void authorScreen()
    {
        QFETCH(QString, number);
        QFETCH(bool, missing);
        Session session;
        session.Author.LINK = 42; // what the last load gave
        FormValues screen;
        screen.text[kAuthorNumberControl] = number;
        // Last name and country code are filled in so that the number alone decides the issue
        // count.
        screen.text[Facts(AuthorField::LASTNAME).control] = "Lee";
        screen.text[Facts(AuthorField::COUNTRYCODE).control] = "O";
        const QList<CheckIssue> issues = CheckAuthorScreen(screen, session);
        QCOMPARE(issues.size(), missing ? 1 : 0);
        if (missing)
            QCOMPARE(issues[0].tag, "author-number-missing");
        // In the zero row too, the 0 that was judged must not reach the session.
        QCOMPARE(session.Author.LINK, 42);
    }

    void placesOfFields_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("boxLine");
        QTest::newRow("program") << "PROGRAM" << ProgramControls::Prog << 0;
        QTest::newRow("size") << "SSIZE" << Facts(ProgramField::SSIZE).control << 0;
        QTest::newRow("class") << "CLASS3" << Facts(ProgramField::CLASS3).control << 0;
        QTest::newRow("section") << "FIDDIZ" << Facts(ProgramField::FIDDIZ).control << 0;
        QTest::newRow("section line") << "VINST12" << Facts(ProgramField::VINST).control << 12;
        QTest::newRow("unknown line") << "VENDOR"
                                      << "" << 0;
    }

    void placesOfFields()
    {
        QFETCH(QString, field);
        QFETCH(QString, control);
        QFETCH(int, boxLine);
        QCOMPARE(ProgramFieldPlace(field).control, control);
        QCOMPARE(ProgramFieldPlace(field).boxLine, boxLine);
        QCOMPARE(AuthorFieldPlace("EMAIL").control, Facts(AuthorField::EMAIL).control);
        QCOMPARE(AuthorFieldPlace("LINK").control, AuthorControls::Number);
    }
};

// The guiless main creates no QApplication, so tests here cannot use widgets and give screens as
// FormValues.
QTEST_GUILESS_MAIN(TestFileChecks)
#include "test_filechecks.moc"

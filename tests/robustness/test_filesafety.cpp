// The files stay safe when the world around them changes: another program
// writes them while they are on the screen, a program is named after the
// author file, links lead elsewhere, files are giant or full of junk, the
// disk is nearly full, and root replaces another user's file.

#include "app/menucontrols.h"
#include "author/authorfile.h"
#include "authorscreen/authorwindow.h"
#include "forms/authorload.h"
#include "forms/formvalues.h"
#include "forms/programload.h"
#include "model/authorcontrols.h"
#include "namevalue/datafile.h"
#include "namevalue/valueforms.h"
#include "programfile/programsave.h"
#include "programscreen/programwindow.h"
#include "recordingmessenger.h"
#include "session/session.h"

#include "appfixture.h"
#include "datafixtures.h"
#include "faults.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QtTest>

#include <sys/stat.h>

namespace {

// The ground most tests here stand on: a temporary root, the data folder one level below it, and a
// session, a screen and a messenger that records what it is asked and told. With the folder below
// the root, a link target such as ../elsewhere.qmb lies outside the data folder but still inside
// the temporary tree, which is removed at the end of the test.
struct Scene
{
    // Must stay ahead of directory: members are built in the order they are declared, and the
    // constructor works out directory from root.path().
    QTemporaryDir root;
    QString directory;
    Session session;
    FormValues screen;
    RecordingMessenger messenger;

    Scene() : directory(QDir(root.path()).filePath(QStringLiteral("folder")))
    {
        QDir().mkdir(directory);
        session.directory = directory;
        session.Classes.BuildClasses(1, messenger);
    }
    QString Path(const QString& name) const { return QDir(directory).filePath(name); }
    QString Outside(const QString& name) const { return QDir(root.path()).filePath(name); }

    // Loads the file and changes one value, as a user would on the screen.
    void LoadAndEdit(bool author)
    {
        // The change goes straight into the session's record, which is what Save hands on, and not
        // into the screen. FixedWidth gives the value the 20 characters that EditedLine looks for.
        // The change is made even when the load was refused, so that a save after it has something
        // to write and must itself refuse.
        if (author) {
            LoadAuthor(session, screen, messenger);
            session.Author.FIRSTNAME = FixedWidth(QStringLiteral("Edited"), 20);
        } else {
            LoadProgram(QStringLiteral("MYPROG"), session, screen, messenger);
            session.Program.SHORTDESC = FixedWidth(QStringLiteral("Edited"), 20);
        }
    }
    bool Save(bool author)
    {
        return author ? SaveAuthor(session, messenger) : SaveProgram(session, messenger);
    }
};

QByteArray FileFor(bool author, const QByteArray& shortDesc = "First")
{
    // shortDesc counts for a program file only; the author file has fixed contents.
    return author ? FullAuthorFile() : SampleProgramHead("MYPROG", shortDesc);
}

QByteArray EditedLine(bool author)
{
    // The line that a saved file must hold after LoadAndEdit, in the field and width that were set
    // there. Finding it shows that the new record reached the disk.
    return author ? NvLine("FIRSTNAME", Pad("Edited", 20)) : NvLine("SHORTDESC", Pad("Edited", 20));
}

// Sets a file's modification time, to make a change that keeps size and time.
void SetModified(const QString& path, const struct timespec& when)
{
    // utimensat takes the access time first and the modification time second; both become the same
    // here. QCOMPARE leaves only this helper when it fails, so the calling test is marked as
    // failed but runs on.
    const struct timespec times[2] = {when, when};
    QCOMPARE(utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

struct timespec Modified(const QString& path)
{
    // The whole timespec is kept, nanoseconds included, so that putting it back with SetModified
    // gives the very same time and not one cut to seconds.
    struct stat status;
    stat(QFile::encodeName(path).constData(), &status);
    return status.st_mtim;
}

// OtherText makes the file longer, SameSizeAndTime alters one byte and puts the old time back,
// Touched moves the time and leaves the bytes alone. Each has to raise the question, so comparing
// only size and time is too little, and so is comparing only the contents. The data table carries
// the value as an int.
enum class Rewrite { OtherText, SameSizeAndTime, Touched };

} // namespace

// Qt Test runs each private slot as a test, and a slot named like it with _data first fills the
// rows it is repeated for. The class has no fields: a test makes its own folder and session for
// every row, so rows can run alone or in any order.
class TestFileSafety : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Another program writes the file between the load and the save.
    void anotherWriterIsNoticed_data()
    {
        QTest::addColumn<bool>("author");
        QTest::addColumn<int>("rewrite");
        for (const bool author : {true, false}) {
            const char* who = author ? "author" : "program";
            QTest::addRow("%s: other text", who) << author << int(Rewrite::OtherText);
            QTest::addRow("%s: same size and time, other bytes", who)
                << author << int(Rewrite::SameSizeAndTime);
            QTest::addRow("%s: only the time", who) << author << int(Rewrite::Touched);
        }
    }
    void anotherWriterIsNoticed()
    {
        QFETCH(bool, author);
        QFETCH(int, rewrite);
        Scene s;
        // Neither name is spelled as the program is asked for it: LoadProgram gets MYPROG and the
        // file is MyProg.qmb. The question must show the name as the folder has it, and the save
        // must replace that file instead of adding a second one in other letters.
        const QString fileName =
            author ? QStringLiteral("Author.QMB") : QStringLiteral("MyProg.qmb");
        const QString path = s.Path(fileName);
        QVERIFY(WriteRaw(path, FileFor(author)));
        s.LoadAndEdit(author);
        QCOMPARE(s.messenger.messages, QStringList());

        // After the switch this holds what is on the disk in all three cases; for Touched that is
        // the text first written. The check after the answer No relies on it.
        QByteArray other = FileFor(author);
        switch (Rewrite(rewrite)) {
        case Rewrite::OtherText:
            other += NvLine("PERM1", "written by another program");
            QVERIFY(WriteRaw(path, other));
            break;
        case Rewrite::SameSizeAndTime: {
            // Taken before the write, because writing moves the time.
            const struct timespec before = Modified(path);
            // In a last line that ends with a quote, CR and LF, the fourth byte from the end is
            // the last character of the value. Changing it keeps both the size and the form of the
            // line.
            other[other.size() - 4] = 'X';
            QVERIFY(WriteRaw(path, other));
            SetModified(path, before);
            break;
        }
        case Rewrite::Touched: {
            struct timespec later = Modified(path);
            // Whole seconds, so that a file system that stores times coarsely still shows a
            // difference.
            later.tv_sec += 5;
            SetModified(path, later);
            break;
        }
        }
        const QString question =
            fileName + QStringLiteral(" was changed by another program after it was read. "
                                      "Replace it? ");

        // No: nothing is written.
        s.messenger.answers = {false};
        // Save returns false but shows no message, since a No from the user is a choice and not a
        // failure.
        QVERIFY(!s.Save(author));
        QCOMPARE(s.messenger.questions, QStringList{question});
        // The box offers No first, so losing the other program's text takes a deliberate answer.
        QCOMPARE(s.messenger.defaults, QList<Messenger::Default>{Messenger::Default::No});
        QCOMPARE(s.messenger.messages, QStringList());
        QCOMPARE(ReadRaw(path), other);

        // Yes: replaced; from then on the file is this program's own again.
        s.messenger.answers = {true};
        QVERIFY(s.Save(author));
        QVERIFY(ReadRaw(path).contains(EditedLine(author)));
        QCOMPARE(EntryNames(s.directory), QStringList{fileName});
        // The questions so far are forgotten, so the next save is judged alone. It must ask
        // nothing: a successful save has to make the written file the one the session knows, or
        // each further save would ask about the program's own writing.
        s.messenger.questions.clear();
        QVERIFY(s.Save(author));
        QCOMPARE(s.messenger.questions, QStringList());
    }

    // Unchanged, or removed since: written without a question.
    void noQuestionWithoutAChange_data()
    {
        QTest::addColumn<bool>("author");
        QTest::addColumn<bool>("removed");
        QTest::newRow("author unchanged") << true << false;
        QTest::newRow("author removed") << true << true;
        QTest::newRow("program unchanged") << false << false;
        QTest::newRow("program removed") << false << true;
    }
    void noQuestionWithoutAChange()
    {
        QFETCH(bool, author);
        QFETCH(bool, removed);
        Scene s;
        // For the removed rows this is also the name that the save must choose for the new file,
        // since the result is read back through the same path.
        const QString path = s.Path(author ? kAuthorFileName : QStringLiteral("MYPROG.qmb"));
        QVERIFY(WriteRaw(path, FileFor(author)));
        s.LoadAndEdit(author);
        if (removed)
            QVERIFY(QFile::remove(path));
        QVERIFY(s.Save(author));
        QCOMPARE(s.messenger.questions, QStringList());
        QVERIFY(ReadRaw(path).contains(EditedLine(author)));
    }

    // An author file that appeared after the load found none.
    void authorFileAppeared()
    {
        Scene s;
        LoadAuthor(s.session, s.screen, s.messenger);
        // 1 is the state after a load that found no file; a file that was read gives 2, as the
        // link test shows.
        QCOMPARE(s.session.AuthorState, qint16(1));
        // In capitals, so the save must look for the file in any letter case. A check for the
        // exact name author.qmb would miss it on a file system that tells case apart and write a
        // second author file beside it.
        QVERIFY(WriteRaw(s.Path(QStringLiteral("AUTHOR.QMB")), FullAuthorFile()));
        s.messenger.answers = {false};
        QVERIFY(!SaveAuthor(s.session, s.messenger));
        QCOMPARE(s.messenger.questions,
                 QStringList{QStringLiteral("AUTHOR.QMB was changed by another program after it "
                                            "was read. Replace it? ")});
        QCOMPARE(EntryNames(s.directory), QStringList{QStringLiteral("AUTHOR.QMB")});
        QCOMPARE(ReadRaw(s.Path(QStringLiteral("AUTHOR.QMB"))), FullAuthorFile());
    }

    // A second copy of the program saves in between: the first one asks.
    void twoCopiesOfTheProgram()
    {
        // Two sessions in one process stand for the two copies, and each must remember for itself
        // what it read. The order matters: the first loads, the second loads and saves, and only
        // then does the first save.
        Scene first;
        Session second;
        second.directory = first.directory;
        QVERIFY(second.Classes.BuildClasses(1, first.messenger));
        QVERIFY(WriteRaw(first.Path(QStringLiteral("MYPROG.qmb")), FileFor(false)));
        first.LoadAndEdit(false);
        FormValues secondScreen;
        LoadProgram(QStringLiteral("MYPROG"), second, secondScreen, first.messenger);
        second.Program.MEDDESC = FixedWidth(QStringLiteral("Second copy"), 40);
        QVERIFY(SaveProgram(second, first.messenger));
        const QByteArray secondsFile = ReadRaw(first.Path(QStringLiteral("MYPROG.qmb")));

        first.messenger.answers = {false};
        QVERIFY(!first.Save(false));
        // Both sessions share this messenger, so a count of one also shows that the second copy
        // saved without being asked.
        QCOMPARE(first.messenger.questions.size(), 1);
        QCOMPARE(ReadRaw(first.Path(QStringLiteral("MYPROG.qmb"))), secondsFile);
    }

    // No on the author screen keeps the screen up with what was typed.
    void authorScreenStaysUpOnNo()
    {
        AppFixture app;
        app.WriteFile(kAuthorFileName, FullAuthorFile());
        QVERIFY(app.Start());
        app.controller->Menu()->findChild<QPushButton*>(MenuControls::AuthMaint)->click();
        auto* firstName =
            app.controller->Author()->findChild<QLineEdit*>(Facts(AuthorField::FIRSTNAME).control);
        firstName->setText(QStringLiteral("Typed"));
        // The file changes while the screen is open and already typed in, so Update is the first
        // chance to notice it.
        QVERIFY(WriteRaw(app.Path(kAuthorFileName), FullAuthorFile() + NvLine("ZIP", "other")));
        app.messenger.answers = {false};
        app.controller->Author()->findChild<QPushButton*>(AuthorControls::Update)->click();
        QCOMPARE(app.messenger.questions.size(), 1);
        QCOMPARE(app.VisibleWindows(), QStringList{AuthorControls::Window});
        // A screen filled again from the file would show Ann here instead of what was typed.
        QCOMPARE(firstName->text(), QStringLiteral("Typed"));
        QCOMPARE(app.ReadFile(kAuthorFileName), FullAuthorFile() + NvLine("ZIP", "other"));
    }

    // AUTHOR is never a program's name.
    void authorIsNoProgramName_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("named");
        // The second column is the name as the message shows it: blanks around it are gone, but
        // the letters stay as typed.
        QTest::newRow("lower case") << QStringLiteral("author") << QStringLiteral("author");
        QTest::newRow("capitals") << QStringLiteral("AUTHOR") << QStringLiteral("AUTHOR");
        QTest::newRow("mixed, blanks around")
            << QStringLiteral("  Author ") << QStringLiteral("Author");
    }
    void authorIsNoProgramName()
    {
        QFETCH(QString, typed);
        QFETCH(QString, named);
        Scene s;
        const QString path = s.Path(kAuthorFileName);
        QVERIFY(WriteRaw(path, FullAuthorFile()));
        LoadAuthor(s.session, s.screen, s.messenger);
        // Any of these names with .qmb added matches author.qmb when letter case is ignored, so an
        // ordinary search for the program would find and read the author file.
        LoadProgram(typed, s.session, s.screen, s.messenger);
        // A name without a file: nothing of the author file was read.
        QCOMPARE(s.messenger.messages, QStringList());
        QCOMPARE(s.session.ProgramState, qint16(1));
        QVERIFY(s.session.programFileRead.isEmpty());

        // The name is put in the record by hand, padded to the field's 8 characters: AUTHOR is
        // followed by two blanks, and the message must show it without them.
        s.session.Program.PROGRAM = FixedWidth(typed.trimmed(), 8);
        // Yes stands ready for any question, so only a refusal that does not depend on the user
        // can pass. No question may be asked at all.
        s.messenger.answers = {true, true};
        QVERIFY(!SaveProgram(s.session, s.messenger));
        QCOMPARE(s.messenger.messages,
                 QStringList{
                     QStringLiteral("cannot.  \"%1\" is the name of the author file").arg(named)});
        QCOMPARE(s.messenger.questions, QStringList());
        QCOMPARE(ReadRaw(path), FullAuthorFile());
        QCOMPARE(EntryNames(s.directory), QStringList{kAuthorFileName});
    }

    // Links: followed only to an existing file inside the folder.
    void linksStayInsideTheFolder_data()
    {
        QTest::addColumn<bool>("author");
        QTest::addColumn<QString>("target"); // relative to the folder
        QTest::addColumn<QString>("reason"); // empty: read and saved through
        for (const bool author : {true, false}) {
            const char* who = author ? "author" : "program";
            QTest::addRow("%s: outside", who)
                << author << QStringLiteral("../elsewhere.qmb")
                << QStringLiteral("it is a link to a file outside this folder");
            QTest::addRow("%s: dangling", who)
                << author << QStringLiteral("missing.qmb")
                << QStringLiteral("it is a link to a file that does not exist");
            // Missing and outside at once: the reason given is that the file does not exist.
            QTest::addRow("%s: dangling outside", who)
                << author << QStringLiteral("../missing.qmb")
                << QStringLiteral("it is a link to a file that does not exist");
            // The target has another ending and lies in a subfolder. Both are allowed, as only the
            // link needs the name of a data file.
            QTest::addRow("%s: inside", who)
                << author << QStringLiteral("kept/real.txt") << QString();
        }
    }
    void linksStayInsideTheFolder()
    {
        QFETCH(bool, author);
        QFETCH(QString, target);
        QFETCH(QString, reason);
        Scene s;
        const QString fileName = author ? kAuthorFileName : QStringLiteral("MYPROG.qmb");
        QVERIFY(QDir(s.directory).mkdir(QStringLiteral("kept")));
        // The file outside the folder is a proper data file, so the refusal there can come only
        // from where it lies.
        if (!target.contains(QStringLiteral("missing")))
            QVERIFY(WriteRaw(QDir(s.directory).filePath(target), FileFor(author)));
        // The link keeps the relative target as written, and the system resolves it from the
        // folder the link is in, not from the working directory.
        QVERIFY(QFile::link(target, s.Path(fileName)));
        // Taken from the root and not from the data folder, so that a write through the link to a
        // place outside would show up too.
        const auto before = TreeSnapshot(s.root.path());

        s.LoadAndEdit(author);
        if (reason.isEmpty()) {
            QCOMPARE(s.messenger.messages, QStringList());
            QCOMPARE(author ? s.session.AuthorState : s.session.ProgramState, qint16(2));
            QVERIFY(s.Save(author));
            QCOMPARE(s.messenger.messages, QStringList());
            // The target is replaced, the link kept.
            QVERIFY(QFileInfo(s.Path(fileName)).isSymLink());
            QVERIFY(ReadRaw(QDir(s.directory).filePath(target)).contains(EditedLine(author)));
            return;
        }
        QCOMPARE(s.messenger.messages,
                 QStringList{QStringLiteral("cannot read %1 - %2").arg(fileName, reason)});
        s.messenger.messages.clear();
        s.messenger.answers = {true, true};
        QVERIFY(!s.Save(author));
        QCOMPARE(s.messenger.messages,
                 QStringList{QStringLiteral("cannot save %1 - %2").arg(fileName, reason)});
        QCOMPARE(TreeSnapshot(s.root.path()), before);
    }

    // Giant files are refused before a byte of them is read. Sparse files
    // take no disk space.
    void giantFilesAreRefused_data()
    {
        QTest::addColumn<bool>("author");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("read");
        // The limit itself is still allowed: 16777216 bytes are read and 16777217 are refused.
        const qint64 limit = 16 * 1024 * 1024;
        for (const bool author : {true, false}) {
            const char* who = author ? "author" : "program";
            // One factor is a qint64 because the product, 32212254720, does not fit in an int.
            QTest::addRow("%s: 30 GB", who) << author << 30 * 1024 * qint64(1024 * 1024) << false;
            QTest::addRow("%s: one byte over 16 MiB", who) << author << limit + 1 << false;
            QTest::addRow("%s: exactly 16 MiB", who) << author << limit << true;
        }
    }
    void giantFilesAreRefused()
    {
        QFETCH(bool, author);
        QFETCH(qint64, size);
        QFETCH(bool, read);
        Scene s;
        const QString fileName = author ? kAuthorFileName : QStringLiteral("MYPROG.qmb");
        {
            // The block closes the file before the load looks at it. resize only sets the length
            // and writes no data.
            QFile file(s.Path(fileName));
            QVERIFY(file.open(QIODevice::WriteOnly));
            if (!file.resize(size))
                QSKIP(
                    qPrintable(QStringLiteral("this file system makes no sparse file of %1 bytes: ")
                                   .arg(size) +
                               file.errorString()));
        }
        s.LoadAndEdit(author);
        const qint16 state = author ? s.session.AuthorState : s.session.ProgramState;
        if (read) {
            QCOMPARE(state, qint16(2));
            // The NULs form one line without a quote, and each is reported as a misplaced
            // character. Of those millions of messages ten are shown, and the eleventh counts the
            // rest.
            QCOMPARE(s.messenger.messages.size(), 11); // a line of NULs, cut short
            return;
        }
        QCOMPARE(
            s.messenger.messages,
            QStringList{
                QStringLiteral("cannot read %1 - the file is larger than 16 MB").arg(fileName)});
        // A refused author file gives 0, which differs from both no file (1) and a file read (2).
        // A refused program counts as a name without a file.
        QCOMPARE(state, qint16(author ? 0 : 1));
    }

    // The program starts with a giant author file in its folder.
    void startsBesideAGiantAuthorFile()
    {
        AppFixture app;
        {
            QFile file(app.Path(kAuthorFileName));
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.resize(30 * 1024 * qint64(1024 * 1024)));
        }
        // Start must succeed in spite of the refusal, with one message and the menu on the screen.
        QVERIFY(app.Start());
        QCOMPARE(
            app.messenger.messages,
            QStringList{QStringLiteral("cannot read author.qmb - the file is larger than 16 MB")});
        QCOMPARE(app.VisibleWindows(), QStringList{MenuControls::Window});
    }

    // At most ten boxes for one reading of one file, then one that counts
    // the rest; a file with a few faults shows them all, as before.
    void messagesPerReadingAreBounded_data()
    {
        QTest::addColumn<bool>("author");
        QTest::addColumn<int>("faults");
        for (const bool author : {true, false}) {
            const char* who = author ? "author" : "program";
            // 10 is the last count shown in full and 11 the first with a closing line, which then
            // says "1 more message". With 5000 faults ten are shown and the last line speaks of
            // 4990 more messages.
            for (const int faults : {3, 10, 11, 5000})
                QTest::addRow("%s: %d faults", who, faults) << author << faults;
        }
    }
    void messagesPerReadingAreBounded()
    {
        QFETCH(bool, author);
        QFETCH(int, faults);
        Scene s;
        const QString fileName = author ? kAuthorFileName : QStringLiteral("MYPROG.qmb");
        QByteArray bytes = FileFor(author);
        for (int i = 0; i < faults; ++i)
            bytes += NvLine("BOGUS" + QByteArray::number(i), "x");
        QVERIFY(WriteRaw(s.Path(fileName), bytes));
        for (int reading = 0; reading < 2; ++reading) { // each reading counts anew
            s.messenger.messages.clear();
            s.LoadAndEdit(author);
            QStringList expected;
            for (int i = 0; i < std::min(faults, 10); ++i) {
                expected.append(
                    author
                        ? QStringLiteral("Invalid field in Author file - BOGUS%1 - ignored").arg(i)
                        : QStringLiteral("Unknown line in Program in file. Ignored"));
            }
            if (faults == 11)
                expected.append(QStringLiteral("1 more message about %1 not shown").arg(fileName));
            else if (faults > 10)
                expected.append(QStringLiteral("%1 more messages about %2 not shown")
                                    .arg(faults - 10)
                                    .arg(fileName));
            QCOMPARE(s.messenger.messages, expected);
        }
    }

    // A file of random bytes as the author file: the menu comes up after a
    // handful of boxes.
    void junkAuthorFileAtStart()
    {
        AppFixture app;
        QByteArray junk(10 * 1024, Qt::Uninitialized);
        // The fixed seed gives the same bytes on every run, so a failure can be repeated.
        QRandomGenerator random(12);
        for (char& c : junk)
            c = char(random.bounded(256));
        app.WriteFile(kAuthorFileName, junk);
        QVERIFY(app.Start());
        QCOMPARE(app.messenger.messages.size(), 11);
        QVERIFY2(app.messenger.messages.last().endsWith(
                     QStringLiteral(" more messages about author.qmb not shown")),
                 qPrintable(app.messenger.messages.last()));
        QCOMPARE(app.VisibleWindows(), QStringList{MenuControls::Window});
    }

    // A nearly full disk: the save fails with the system's reason and
    // leaves the old file.
    void nearlyFullDisk_data()
    {
        QTest::addColumn<bool>("author");
        QTest::addColumn<int>("room");
        for (const bool author : {true, false}) {
            for (const int room : {0, 512, 4096, 20000}) {
                QTest::addRow("%s: %d bytes left", author ? "author" : "program", room)
                    << author << room;
            }
        }
    }
    void nearlyFullDisk()
    {
        QFETCH(bool, author);
        QFETCH(int, room);
        QTemporaryDir root;
        const QString directory = QDir(root.path()).filePath(QStringLiteral("disk"));
        QVERIFY(QDir().mkdir(directory));
        // Declared after root and therefore destroyed before it, while the folder it was mounted
        // on still exists.
        SmallFileSystem disk(directory, 512 * 1024);
        if (!disk.Mounted())
            QSKIP(qPrintable(QStringLiteral("mounting a tmpfs is not permitted here (") +
                             disk.Error() + QStringLiteral("); run as root to test a full disk")));
        const QString fileName = author ? kAuthorFileName : QStringLiteral("BIGPROG.qmb");
        const QString path = QDir(directory).filePath(fileName);
        // The old file is short, so that the new one needs more room.
        const QByteArray old = author ? NvLine("LINK", "    1") : SampleProgramHead("BIGPROG", "x");
        QVERIFY(WriteRaw(path, old));
        Session session;
        session.directory = directory;
        FormValues screen;
        RecordingMessenger messenger;
        QVERIFY(session.Classes.BuildClasses(1, messenger));
        if (author) {
            LoadAuthor(session, screen, messenger);
            session.Author.URL = FixedWidth(QStringLiteral("http://example.com/"), 80);
        } else {
            LoadProgram(QStringLiteral("BIGPROG"), session, screen, messenger);
            // Every section full: far more than the room left.
            for (const ProgramSectionField& f : ProgramSections()) {
                LineSection& section = session.Program.*f.field;
                // The lines are set directly and not through a load, so count has to be set to
                // match them. The section LONG alone, with 150 lines of 45 characters, makes 6750
                // characters of text.
                for (int i = 0; i < section.Capacity(); ++i)
                    section.lines[i] = QString(45, u'L');
                section.count = static_cast<qint16>(section.Capacity());
            }
        }
        // Only the messages of the save are compared below. The loading and editing are done
        // before the disk is filled.
        messenger.messages.clear();
        QVERIFY(FillFileSystem(directory));
        {
            QFile filler(QDir(directory).filePath(QStringLiteral("filler")));
            // The disk is filled completely and then the filler gives back the wanted number of
            // bytes, never more than it has. A tmpfs hands out whole pages, so giving back 512
            // bytes may free nothing.
            QVERIFY(filler.resize(std::max<qint64>(0, filler.size() - room)));
        }
        const bool saved =
            author ? SaveAuthor(session, messenger) : SaveProgram(session, messenger);
        // With 4096 bytes or more the author file may or may not fit, and both outcomes are
        // accepted; a failure must still pass the checks below. A program with full sections must
        // fail in every row.
        if (saved && author && room >= 4096)
            return; // the whole author file fitted into the room left
        QVERIFY(!saved);
        QCOMPARE(
            messenger.messages,
            QStringList{QStringLiteral("cannot save %1 - No space left on device").arg(fileName)});
        QCOMPARE(ReadRaw(path), old);
        // No half-written temporary file may stay behind. The extra parentheses keep the comma in
        // the list from splitting the macro's arguments.
        QCOMPARE(EntryNames(directory), (QStringList{fileName, QStringLiteral("filler")}));
    }

    // Root replacing another user's file keeps its owner, group and mode.
    void rootKeepsOwnerAndMode()
    {
        if (!RunningAsRoot())
            QSKIP("only root can replace another user's file");
        Scene s;
        const QString path = s.Path(kAuthorFileName);
        QVERIFY(WriteRaw(path, FullAuthorFile()));
        const QByteArray encoded = QFile::encodeName(path);
        // Owner and group get different numbers, so that mixing them up would show. The mode 0640
        // differs from the 0644 that a new file usually gets, so a replacement that does not copy
        // it is noticed.
        QCOMPARE(chown(encoded.constData(), 65534, 65533), 0);
        QCOMPARE(chmod(encoded.constData(), 0640), 0);
        s.LoadAndEdit(true);
        QVERIFY(SaveAuthor(s.session, s.messenger));
        QCOMPARE(s.messenger.messages, QStringList());
        struct stat status;
        QCOMPARE(stat(encoded.constData(), &status), 0);
        QCOMPARE(status.st_uid, uid_t(65534));
        QCOMPARE(status.st_gid, gid_t(65533));
        // The mask drops the file type from st_mode and leaves the permission bits with setuid,
        // setgid and sticky.
        QCOMPARE(status.st_mode & 07777, mode_t(0640));
        QVERIFY(ReadRaw(path).contains(EditedLine(true)));
    }
};

int main(int argc, char** argv)
{
    // Has to run before the application object exists, which is why main is written out:
    // QTEST_MAIN would create the application first. A full QApplication is needed because some
    // tests open real windows.
    TryPrivateMounts();
    QApplication app(argc, argv);
    TestFileSafety test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_filesafety.moc"

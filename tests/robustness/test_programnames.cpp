// Program names that would lead out of the current directory, or that file
// systems refuse, never reach the file system: Get Program treats them as
// names without a file, and Update refuses them. The whole tree around the
// current directory is compared before and after, and every file such a
// name could reach is planted there, so that a read shows on the screen.

#include "forms/formvalues.h"
#include "forms/programload.h"
#include "forms/programtransfer.h"
#include "model/fields.h"
#include "model/programcontrols.h"
#include "programfile/programsave.h"
#include "recordingmessenger.h"
#include "session/session.h"

#include "datafixtures.h"
#include "faults.h"

#include <QtTest>

namespace {

const QByteArray kPlanted = "Planted";

// Where each name would lead, relative to the parent of the current
// directory "cur".
struct Target
{
    const char* name;
    const char* file;
};

const QList<Target>& Targets()
{
    static const QList<Target> targets = {
        {"../x", "x.qmb"},        {"../../x", "../x.qmb"},
        {"a/b", "cur/a/b.qmb"},   {"C:x", "cur/C:x.qmb"},
        {"..", "cur/...qmb"},     {".", "cur/..qmb"},
        {"CON", "cur/CON.qmb"},   {"nul", "cur/nul.qmb"},
        {"Com1", "cur/Com1.qmb"}, {"LPT9.txt", "cur/LPT9.txt.qmb"},
        {"a\\b", "cur/a\\b.qmb"}, {"a|b", "cur/a|b.qmb"},
        {"a\tb", "cur/a\tb.qmb"},
    };
    return targets;
}

// A tree of two levels with a program file wherever a name could lead, and
// one ordinary program in the current directory.
class Tree
{
public:
    Tree()
    {
        parent_ = Path(QStringLiteral("parent"));
        current_ = Path(QStringLiteral("parent/cur"));
        QDir().mkpath(Path(QStringLiteral("parent/cur/a")));
        for (const Target& t : Targets())
            WriteRaw(QDir(parent_).filePath(QString::fromUtf8(t.file)),
                     SampleProgramHead("x", kPlanted));
        WriteRaw(QDir(current_).filePath(QStringLiteral("GOOD.qmb")),
                 SampleProgramHead("GOOD", "Good"));
    }

    QString Root() const { return root_.path(); }
    QString Current() const { return current_; }

private:
    QString Path(const QString& relative) const { return QDir(root_.path()).filePath(relative); }

    QTemporaryDir root_;
    QString parent_;
    QString current_;
};

void AddNameRows()
{
    QTest::addColumn<QString>("name");
    for (const Target& t : Targets())
        QTest::newRow(t.name) << QString::fromUtf8(t.name);
    // Longer than a program name: the full name on Get Program, and what
    // remains after Update's cut to eight characters, lead nowhere either.
    QTest::newRow("../../../etc/passwd") << QStringLiteral("../../../etc/passwd");
}

} // namespace

class TestProgramNames : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // Every target is planted where the name would lead.
        const Tree tree;
        for (const Target& t : Targets()) {
            const QString planted =
                QDir(tree.Current()).filePath(QString::fromUtf8(t.name) + QStringLiteral(".qmb"));
            QVERIFY2(ReadBytes(planted).contains(kPlanted), t.name);
        }
    }

    void getProgramReadsNothing_data() { AddNameRows(); }
    void getProgramReadsNothing()
    {
        QFETCH(QString, name);
        const Tree tree;
        const auto before = TreeSnapshot(tree.Root());
        Session session;
        session.directory = tree.Current();
        FormValues screen;
        RecordingMessenger messenger;
        LoadProgram(name, session, screen, messenger);
        // A name without a file: nothing read, nothing said.
        QCOMPARE(session.ProgramState, 1);
        QVERIFY(session.programFileRead.isEmpty());
        QCOMPARE(messenger.messages, QStringList());
        QCOMPARE(screen.Text(ProgramControls::Prog), name);
        QCOMPARE(screen.Text(Facts(ProgramField::SHORTDESC).control), QString());
        QCOMPARE(TreeSnapshot(tree.Root()), before);
    }

    // Update with the name typed into the drop-down, for a new program and
    // after another program was read; every question is answered Yes.
    void updateWritesNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("afterRead");
        for (const bool afterRead : {false, true}) {
            for (const Target& t : Targets())
                QTest::addRow("%s, %s", t.name, afterRead ? "after a read" : "new")
                    << QString::fromUtf8(t.name) << afterRead;
            QTest::addRow("../../../etc/passwd, %s", afterRead ? "after a read" : "new")
                << QStringLiteral("../../../etc/passwd") << afterRead;
        }
    }
    void updateWritesNothing()
    {
        QFETCH(QString, name);
        QFETCH(bool, afterRead);
        const Tree tree;
        const auto before = TreeSnapshot(tree.Root());
        Session session;
        session.directory = tree.Current();
        RecordingMessenger messenger;
        QVERIFY(session.Classes.BuildClasses(1, messenger));
        FormValues screen;
        LoadProgram(afterRead ? QStringLiteral("GOOD") : name, session, screen, messenger);
        QCOMPARE(session.ProgramState, afterRead ? 2 : 1);

        screen.text[ProgramControls::Prog] = name;
        ProgramScreenToRecord(screen, session);
        messenger.answers = {true, true, true};
        QVERIFY(!SaveProgram(session, messenger));
        QCOMPARE(messenger.questions, QStringList());
        QCOMPARE(messenger.messages.size(), 1);
        QVERIFY2(messenger.messages[0].contains(name.left(8)), qPrintable(messenger.messages[0]));
        QCOMPARE(TreeSnapshot(tree.Root()), before);
    }
};

QTEST_GUILESS_MAIN(TestProgramNames)
#include "test_programnames.moc"

/*
 * Tests the table of cfm's commands and the function that tells a command from other arguments.
 * Only the argument right after the program name counts, spelled exactly as in the table.
 */
#include "cli/commands.h"

#include <QtTest>

class TestCommands : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void tellsCommandsFromOtherArguments_data()
    {
        QTest::addColumn<QStringList>("argv");
        QTest::addColumn<bool>("command");
        QTest::newRow("no argument") << QStringList{"cfm"} << false;
        QTest::newRow("check") << QStringList{"cfm", "check", "--strict"} << true;
        QTest::newRow("check in capitals") << QStringList{"cfm", "CHECK"} << false;
        QTest::newRow("a folder") << QStringList{"cfm", "/tmp/work"} << false;
        QTest::newRow("an option") << QStringList{"cfm", "--help"} << false;
        QTest::newRow("command later") << QStringList{"cfm", "x", "check"} << false;
    }

    void tellsCommandsFromOtherArguments()
    {
        QFETCH(QStringList, argv);
        QFETCH(bool, command);
        QList<QByteArray> bytes;
        QList<char*> pointers;
        for (const QString& a : argv)
            bytes.append(a.toLocal8Bit());
        // The argv handed over is made of plain char pointers into these arrays, so bytes must
        // stay alive and unchanged until IsCliCommand returns.
        for (QByteArray& b : bytes)
            pointers.append(b.data());
        QCOMPARE(IsCliCommand(static_cast<int>(pointers.size()), pointers.data()), command);
    }

    void namesAreUnique()
    {
        QSet<QString> names;
        for (const CliCommand& c : CliCommands()) {
            QVERIFY(!names.contains(c.name));
            names.insert(c.name);
            // Compares addresses: the lookup must return the table's own entry, not an equal copy.
            QCOMPARE(FindCliCommand(c.name), &c);
        }
        QVERIFY(names.contains("check"));
    }
};

QTEST_GUILESS_MAIN(TestCommands)
#include "test_commands.moc"

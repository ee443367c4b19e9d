/*
 * Runs cfm list over a made-up folder and checks both output forms, the messages and the exit
 * code. Each listing test builds its own ProgramFolder and dates the files before RunList, so that
 * the Changed column has a fixed value. The text form is compared whole, the JSON form key by key.
 * The exit code is 0 for a full listing or help, 1 for wrong arguments, and 2 when the folder or
 * one of its programs cannot be read.
 */
#include "cli/listcommand.h"
#include "programlist/programcolumns.h"

#include "programfolder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// The files of the folder, GONE aside, dated 2 January 2026 at 03:04 local
// time, so that the Changed column is known.
void DateFiles(const ProgramFolder& folder)
{
    const QDateTime when(QDate(2026, 1, 2), QTime(3, 4));
    for (const QString& name :
         {u"author.qmb"_s, u"ADDRBOOK.qmb"_s, u"bad.qmb"_s, u"NOTEPAD.qmb"_s}) {
        QFile file(folder.Path(name));
        // setFileTime works only on an open file. A file that cannot be opened keeps its own date,
        // which then shows as a difference in the Changed column.
        if (file.open(QIODevice::ReadWrite))
            file.setFileTime(when, QFileDevice::FileModificationTime);
    }
}

} // namespace

class TestListCommand : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void textIsOneAlignedLinePerProgram();
    void jsonIsOneObjectPerProgramWithTheColumnsKeys();
    void exitCodes_data();
    void exitCodes();
};

void TestListCommand::textIsOneAlignedLinePerProgram()
{
    ProgramFolder folder;
    DateFiles(folder);
    const ListRun run = RunList({folder.dir.path()});
    // One unreadable program, GONE.qmb, makes the code 2, yet the other rows are still printed.
    QCOMPARE(run.exitCode, 2);
    // Each column is as wide as its longest cell plus two blanks: "Update 9/1/1996" has 15
    // characters, so Released starts 17 after Revision. The row of GONE stops at its last filled
    // cell, with no trailing blanks.
    QCOMPARE(QString::fromUtf8(run.out),
             u"Program   Version  Short Description  Revision         Released   Problems        "
             "FILE_ID.DIZ  PAD        Changed\n"
             "ADDRBOOK  2.1      Address book       Update 9/1/1996  8/30/1996  none            "
             "Ready        9 errors   2026-01-02 03:04\n"
             "BAD       0.9b                        Add 2/29/1996               2 errors        "
             "1 error      11 errors  2026-01-02 03:04\n"
             "GONE                                                              cannot be read\n"
             "NOTEPAD   1.0      Notes              Update 9/1/1996  8/30/1996  none            "
             "Ready        Ready      2026-01-02 03:04\n"_s);
    // The reason that follows is left open; the count of newlines below shows that one message
    // line is all there is.
    QVERIFY2(run.err.startsWith(u"cfm list: cannot read GONE.qmb: "_s), qPrintable(run.err));
    QCOMPARE(run.err.count(u'\n'), 1);
}

void TestListCommand::jsonIsOneObjectPerProgramWithTheColumnsKeys()
{
    ProgramFolder folder;
    DateFiles(folder);
    // With GONE.qmb removed nothing is unreadable, hence code 0, no messages and three programs.
    QVERIFY(QFile::remove(folder.Path(u"GONE.qmb"_s)));
    const ListRun run = RunList({u"--format=json"_s, folder.dir.path()});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QString());
    QJsonParseError error;
    const QJsonArray programs = QJsonDocument::fromJson(run.out, &error).array();
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(programs.size(), 3);
    QStringList keys{u"file"_s};
    for (const ProgramColumnInfo& c : ProgramColumns())
        keys.append(c.key);
    // QJsonObject::keys() returns its keys sorted, so the expected ones must be sorted to compare
    // equal.
    keys.sort();
    for (const QJsonValue& program : programs)
        QCOMPARE(program.toObject().keys(), keys);

    const QJsonObject bad = programs.at(1).toObject();
    QCOMPARE(bad.value(u"file"_s).toString(), u"bad.qmb"_s);
    QCOMPARE(bad.value(u"program"_s).toString(), u"BAD"_s);
    QCOMPARE(bad.value(u"version"_s).toString(), u"0.9b"_s);
    QCOMPARE(bad.value(u"shortDescription"_s).toString(), QString());
    // JSON gives the letter A and an ISO date where the text form shows "Add 2/29/1996".
    QCOMPARE(bad.value(u"revision"_s).toObject(),
             (QJsonObject{{u"type"_s, u"A"_s}, {u"date"_s, u"1996-02-29"_s}}));
    // isNull() is false for a key that is not there, so this asks for an explicit null.
    QVERIFY(bad.value(u"released"_s).isNull());
    QCOMPARE(bad.value(u"problems"_s).toObject(),
             (QJsonObject{{u"errors"_s, 2},
                          {u"warnings"_s, 0},
                          {u"first"_s, u"Line 7: SHORTDESC is empty: no short description"_s}}));
    QCOMPARE(bad.value(u"diz"_s).toObject(),
             (QJsonObject{{u"ready"_s, false},
                          {u"errors"_s, 1},
                          {u"first"_s, u"Line 27: FIDDIZ1 is 47 characters, 45 fit"_s}}));
    QCOMPARE(bad.value(u"pad"_s).toObject().value(u"errors"_s).toInt(), 11);
    const QDateTime changed =
        QDateTime::fromString(bad.value(u"changed"_s).toString(), Qt::ISODate);
    QCOMPARE(changed, QDateTime(QDate(2026, 1, 2), QTime(3, 4)));

    const QJsonObject notepad = programs.at(2).toObject();
    QCOMPARE(notepad.value(u"released"_s).toString(), u"1996-08-30"_s);
    // With no errors, first is null rather than an empty string.
    QCOMPARE(notepad.value(u"pad"_s).toObject(),
             (QJsonObject{{u"ready"_s, true}, {u"errors"_s, 0}, {u"first"_s, QJsonValue()}}));
}

void TestListCommand::exitCodes_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("err");
    QTest::newRow("help") << QStringList{u"--help"_s} << 0 << QString();
    // Wrong arguments give 1 and a hint to --help; a folder that is not there gives 2 and no hint.
    QTest::newRow("format") << QStringList{u"--format=xml"_s} << 1
                            << u"cfm list: --format is text or json, not 'xml'\n"
                               "Try 'cfm list --help'.\n"_s;
    QTest::newRow("option") << QStringList{u"--strict"_s} << 1
                            << u"cfm list: Unknown option 'strict'.\nTry 'cfm list --help'.\n"_s;
    QTest::newRow("two folders") << QStringList{u"a"_s, u"b"_s} << 1
                                 << u"cfm list: one folder at most, not 2\n"
                                    "Try 'cfm list --help'.\n"_s;
    QTest::newRow("no folder") << QStringList{u"/no/such/folder"_s} << 2
                               << u"cfm list: there is no folder '/no/such/folder'\n"_s;
}

void TestListCommand::exitCodes()
{
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QString, err);
    const ListRun run = RunList(args);
    QCOMPARE(run.exitCode, code);
    QCOMPARE(run.err, err);
    // The row's empty err shows that help goes to standard output alone.
    if (args == QStringList{u"--help"_s})
        QVERIFY(run.out.startsWith("Usage: cfm list [--format=text|json] [DIR]\n"));
}

QTEST_GUILESS_MAIN(TestListCommand)
#include "test_listcommand.moc"

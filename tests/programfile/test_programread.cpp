#include "classes/classtable.h"
#include "namevalue/namevalueline.h"
#include "programfile/programread.h"
#include "sectionlines.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

const QString kUnknownLine = QStringLiteral("Unknown line in Program in file. Ignored");

ProgramRead Read(const QString& text, const ProgramRecord& start = ProgramRecord())
{
    return ReadProgramText(text, LevelOneTable(), FieldLines::Kept, start);
}

// The kept notes as "line name misplaced details".
QStringList Described(const LineNotes& notes)
{
    QStringList out;
    for (const LineNote& n : notes.kept) {
        if (n.problem != Problem::FileLineIgnored)
            out.append(QStringLiteral("not a file-line-ignored note:"));
        out.append(
            QStringLiteral("%1 %2 %3 %4").arg(n.line).arg(n.name).arg(n.misplaced).arg(n.details));
    }
    return out;
}

} // namespace

class TestProgramRead : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The record keeps a text as its line holds it; the load (and the check)
    // and the export each bring it to the field's width their own way.
    void textsAsTheFileGivesThem_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("asLoaded");
        QTest::addColumn<QString>("asWritten");
        // VERSION holds 10 characters.
        QTest::newRow("plain") << u"1.0"_s << u"1.0       "_s << u"1.0       "_s;
        QTest::newRow("blanks around") << u"  1.0 "_s << u"1.0       "_s << u"  1.0     "_s;
        QTest::newRow("longer than the field")
            << u" 1.0 release 7"_s << u"1.0 releas"_s << u" 1.0 relea"_s;
    }
    void textsAsTheFileGivesThem()
    {
        QFETCH(QString, value);
        QFETCH(QString, asLoaded);
        QFETCH(QString, asWritten);
        const ProgramRead read = Read(QStringLiteral("\"VERSION\",\"%1\"\r\n"
                                                     "\"MAINTCOMMENT\",\"%1\"\r\n"
                                                     "\"FIDDIZ2\",\"%1\"\r\n")
                                          .arg(value));
        QCOMPARE(read.record.VERSION, value);
        QCOMPARE(read.record.MAINTCOMMENT, value);
        QCOMPARE(SectionLines(read.record.FIDDIZ), QStringList({QString(), value}));

        const ProgramRecord loaded = ProgramAsLoaded(read.record);
        QCOMPARE(loaded.VERSION, asLoaded);
        QCOMPARE(SectionLines(loaded.FIDDIZ), QStringList({QString(), value.trimmed()}));
        const ProgramRecord written = ProgramAsWritten(read.record);
        QCOMPARE(written.VERSION, asWritten);
        QCOMPARE(SectionLines(written.FIDDIZ), QStringList({QString(), value}));
        // The revision reason is kept as written by both, so that the check
        // sees what the export writes.
        QCOMPARE(loaded.MAINTCOMMENT, written.MAINTCOMMENT);
        QCOMPARE(written.MAINTCOMMENT.size(), kMaintCommentWidth);
        QVERIFY(written.MAINTCOMMENT.startsWith(value.left(kMaintCommentWidth)));
    }

    // What the record cannot hold of a number or a date line stays in the
    // notes, for the box that shows it as typed.
    void numbersAndDatesAsWritten()
    {
        const ProgramRead read = Read(QStringLiteral("\"SIZE1\",\" 0120.50 \"\r\n"
                                                     "\"SIZE2\",\"many\"\r\n"
                                                     "\"CURDATE\",\"01/01/1970\"\r\n"
                                                     "\"SIZE2\",\"lots\"\r\n"));
        QCOMPARE(read.record.SIZE1, 120.5f);
        QCOMPARE(read.record.SIZE2, 0.0f);
        QCOMPARE(read.record.CURDATE, QDate(1970, 1, 1));
        QCOMPARE(read.notes.written.value(QStringLiteral("SIZE1")), QStringLiteral(" 0120.50 "));
        QCOMPARE(read.notes.written.value(QStringLiteral("SIZE2")), QStringLiteral("lots"));
        QCOMPARE(read.notes.written.value(QStringLiteral("CURDATE")), QStringLiteral("01/01/1970"));
        QVERIFY(!read.notes.written.contains(QStringLiteral("SIZE3")));
    }

    // A field the file does not name, or names with a value of no use,
    // keeps what the caller started from.
    void startingValuesStay()
    {
        ProgramRecord start;
        start.Reset(2, 42);
        start.PROGRAM = QStringLiteral("TYPED       ");
        const ProgramRead read = Read(QStringLiteral("\"CLASSLEVEL\",\"99999\"\r\n"
                                                     "\"PLINK\",\"7\"\r\n"),
                                      start);
        QCOMPARE(read.record.CLASSLEVEL, qint16(2));
        QCOMPARE(read.record.PROGRAM, start.PROGRAM);
        QCOMPARE(read.record.PLINK, 7);
        QCOMPARE(read.record.MAINTTYPE, QStringLiteral("A"));
    }

    // One note for each line not taken whole, with what the messages of a
    // load need; the line of every name taken, the last of a name twice.
    void notesOfTheLines()
    {
        const ProgramRead read = Read(QStringLiteral("\"SHORTDESC\",\"a\"\r\n"
                                                     "junk line\r\n"
                                                     " \"VERSION\"x,\"2\"\r\n"
                                                     "\"FIDDIZ0\",\"x\"\r\n"
                                                     "\"NOSUCH\",\"x\"\r\n"
                                                     "\"SHORTDESC\",\"b\"\r\n"));
        QCOMPARE(
            Described(read.notes),
            QStringList({QStringLiteral("2  9 ") + kUnknownLine, QStringLiteral("3 VERSION 2 "),
                         QStringLiteral("4 FIDDIZ0 0 Invalid line in FIDDIZ. Ignored"),
                         QStringLiteral("5 NOSUCH 0 ") + kUnknownLine}));
        QCOMPARE(read.notes.lines, (QHash<QString, int>{{QStringLiteral("SHORTDESC"), 6},
                                                        {QStringLiteral("VERSION"), 3}}));
        QCOMPARE(read.notes.kept[0].FirstMessage(), kInvalidCharacterMessage);
        QCOMPARE(read.notes.kept[2].FirstMessage(),
                 QStringLiteral("Invalid line in FIDDIZ. Ignored"));
        qint64 notShown = -1;
        QCOMPARE(read.notes.FirstMessages(100, notShown).size(), 9 + 1 + 2 + 1 + 1);
        QCOMPARE(notShown, 0);
    }

    // A file of junk keeps the first notes and counts the rest, and their
    // messages, without holding a note for each line.
    void notesOfAFileOfJunk()
    {
        QString text;
        const int lines = LineNotes::kKept + 50;
        for (int n = 0; n < lines; ++n)
            text += QStringLiteral("ab\r\n");
        const ProgramRead read = Read(text);
        QCOMPARE(read.notes.kept.size(), LineNotes::kKept);
        QCOMPARE(read.notes.kept.last().line, int(LineNotes::kKept));
        QCOMPARE(read.notes.notKept, 50);
        // Two dropped characters and the unknown line, for each line.
        QCOMPARE(read.notes.messagesNotKept, 50 * 3);
        qint64 notShown = 0;
        const QStringList first = read.notes.FirstMessages(10, notShown);
        QCOMPARE(first,
                 QStringList({kInvalidCharacterMessage, kInvalidCharacterMessage, kUnknownLine,
                              kInvalidCharacterMessage, kInvalidCharacterMessage, kUnknownLine,
                              kInvalidCharacterMessage, kInvalidCharacterMessage, kUnknownLine,
                              kInvalidCharacterMessage}));
        QCOMPARE(notShown, qint64(lines) * 3 - 10);
        QVERIFY(read.notes.lines.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestProgramRead)
#include "test_programread.moc"

#include "author/authorread.h"
#include "namevalue/valueforms.h"

#include <QtTest>

using namespace Qt::StringLiterals;

class TestAuthorRead : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The record keeps the texts as the lines hold them, for the screen to
    // show; the load, the check and the export keep them at their widths,
    // blanks in front included. The number box shows the number as written.
    void recordAndNotes()
    {
        const AuthorRead read = ReadAuthorText(u"\"LINK\",\"0042\"\r\n"
                                               "\"CITY\",\"  Springfield in the far west\"\r\n"
                                               "x\"ASP\",\"T\"\r\n"
                                               "\"NOSUCH\",\"1\"\r\n"
                                               "\"LINK\",\"no number\"\r\n"_s);
        QCOMPARE(read.record.LINK, 0);
        QCOMPARE(read.notes.written.value(u"LINK"_s), u"no number"_s);
        QCOMPARE(read.record.CITY, u"  Springfield in the far west"_s);
        QCOMPARE(AuthorAsLoaded(read.record).CITY, u"  Springfield in the"_s);
        QCOMPARE(AuthorAsLoaded(read.record).FIRSTNAME, QString(20, u' '));
        QCOMPARE(read.record.ASP, kTrue);

        QCOMPARE(read.notes.kept.size(), 2);
        QCOMPARE(read.notes.kept[0].line, 3);
        QCOMPARE(read.notes.kept[0].misplaced, 1);
        QVERIFY(read.notes.kept[0].details.isEmpty());
        QCOMPARE(read.notes.kept[1].line, 4);
        QCOMPARE(read.notes.kept[1].details, u"Invalid field in Author file - NOSUCH - ignored"_s);
        QCOMPARE(read.notes.lines,
                 (QHash<QString, int>{{u"LINK"_s, 5}, {u"CITY"_s, 2}, {u"ASP"_s, 3}}));
    }
};

QTEST_GUILESS_MAIN(TestAuthorRead)
#include "test_authorread.moc"

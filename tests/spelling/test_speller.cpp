/*
 * Tests Speller by opening dictionaries, checking words, asking for suggestions and accepting new
 * words. Two spellers are opened once in initTestCase and shared by the later tests, so a word
 * accepted into one stays there for the rest of the run. The tables of words and suggestions
 * choose between the two with a useLatin1 column. Tests that need other dictionaries write their
 * files into the fixture's folder and open spellers of their own.
 */
#include "spelling/speller.h"

#include "spellingfixture.h"

#include <QtTest>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

// The Hunspell wrapper with the installed en_US dictionary (UTF-8) and a
// small ISO-8859-1 dictionary written by the test: words cross the
// encoding both ways.
class TestSpeller : public QObject
{
    Q_OBJECT
    SpellingFixture fixture;
    // Declared after the fixture, so both spellers are destroyed before it.
    std::unique_ptr<Speller> english;
    std::unique_ptr<Speller> latin1;

private Q_SLOTS:
    // A failure here makes Qt Test skip the test functions, which is why they use both pointers
    // without a null check.
    void initTestCase()
    {
        QVERIFY(fixture.AddLatin1());
        QString error;
        english = Speller::Open(SpellingFixture::SystemAff(), SpellingFixture::SystemDic(), &error);
        QVERIFY2(english, qPrintable(error));
        latin1 = Speller::Open(fixture.Dictionaries() + QStringLiteral("/latin1.aff"),
                               fixture.Dictionaries() + QStringLiteral("/latin1.dic"), &error);
        QVERIFY2(latin1, qPrintable(error));
        // Compared as an exact string: ISO-8859-1, with the extra hyphen, would fail.
        QCOMPARE(latin1->Encoding(), QStringLiteral("ISO8859-1"));
    }

    void words_data()
    {
        QTest::addColumn<bool>("useLatin1");
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("known");
        QTest::newRow("en known") << false << QStringLiteral("description") << true;
        QTest::newRow("en capitalised") << false << QStringLiteral("Program") << true;
        QTest::newRow("en misspelt") << false << QStringLiteral("recieve") << false;
        QTest::newRow("en straight apostrophe") << false << QStringLiteral("doesn't") << true;
        QTest::newRow("en typographic apostrophe")
            << false << QStringLiteral("doesn\u2019t") << true;
        // The apostrophe is in the wrong place, so accepting U+2019 must not make a word good by
        // itself.
        QTest::newRow("en typographic misspelt")
            << false << QStringLiteral("does\u2019nt") << false;
        QTest::newRow("latin1 accented") << true << QStringLiteral("caf\u00e9") << true;
        QTest::newRow("latin1 capitalised") << true << QStringLiteral("M\u00fcller") << true;
        QTest::newRow("latin1 plain spelling") << true << QStringLiteral("cafe") << false;
        // U+0107 lies above U+00FF, the last character of ISO-8859-1, so the word has no form in
        // this dictionary's encoding and must come back as unknown.
        QTest::newRow("latin1 not in its encoding") << true << QStringLiteral("caf\u0107") << false;
        QTest::newRow("latin1 not a word") << true << QStringLiteral("hello") << false;
    }
    void words()
    {
        QFETCH(bool, useLatin1);
        QFETCH(QString, word);
        QFETCH(bool, known);
        // Both operands are lvalues of one type, so the conditional yields a reference and no
        // ownership moves.
        QCOMPARE((useLatin1 ? latin1 : english)->Check(word), known);
    }

    // Dictionaries opened and closed on several threads at once, as the
    // lookup threads open their copies while another dictionary is chosen,
    // leave every one working: Hunspell keeps a table that the UTF-8 ones
    // share, counted without a lock.
    void dictionariesOpenedAndClosedOnSeveralThreadsAtOnce()
    {
        const QString aff = fixture.dir.filePath(QStringLiteral("utf8.aff"));
        const QString dic = fixture.dir.filePath(QStringLiteral("utf8.dic"));
        QVERIFY(WriteRaw(aff, "SET UTF-8\n"));
        // The first line is the word count. The bytes C3 AF are the i with diaeresis and C3 86 the
        // capital AE; each hex escape ends by itself because v and s are not hex digits.
        QVERIFY(WriteRaw(dic, "2\nna\xc3\xafve\n\xc3\x86sir\n"));
        // The workers only count failures, since QVERIFY inside the lambda would return from the
        // lambda alone; the total is compared after the join.
        std::atomic<int> wrong = 0;
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t) {
            threads.emplace_back([&] {
                for (int i = 0; i < 400; ++i) {
                    // Closed again at the end of each pass, so four threads make 4 x 400 = 1600
                    // openings and closings.
                    const std::unique_ptr<Speller> speller = Speller::Open(aff, dic, nullptr);
                    // A failed open is tested first, so it counts as wrong and is not
                    // dereferenced. The capitals match only if the accented letter is lowered too,
                    // which ASCII rules cannot do.
                    if (!speller || !speller->Check(QStringLiteral("NA\u00cfVE")) ||
                        speller->Check(QStringLiteral("naive")) ||
                        !english->Check(QStringLiteral("Description")))
                        ++wrong;
                }
            });
        }
        for (std::thread& thread : threads)
            thread.join();
        QCOMPARE(wrong.load(), 0);
        // With the other spellers closed, the one opened before them must still fold capitals.
        QVERIFY(english->Check(QStringLiteral("DESCRIPTION")));
        QVERIFY(!english->Check(QStringLiteral("Recieve")));
    }

    void suggestions_data()
    {
        QTest::addColumn<bool>("useLatin1");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("expected");
        QTest::newRow("en") << false << QStringLiteral("recieve") << QStringLiteral("receive");
        QTest::newRow("en keeps the typographic apostrophe")
            << false << QStringLiteral("doesnt\u2019") << QStringLiteral("doesn\u2019t");
        QTest::newRow("latin1 decoded")
            << true << QStringLiteral("cafe") << QStringLiteral("caf\u00e9");
        QTest::newRow("latin1 from a capital")
            << true << QStringLiteral("Muller") << QStringLiteral("M\u00fcller");
    }
    void suggestions()
    {
        QFETCH(bool, useLatin1);
        QFETCH(QString, word);
        QFETCH(QString, expected);
        const QStringList suggestions = (useLatin1 ? latin1 : english)->Suggest(word, 8);
        // Only presence is required, as the rank of a suggestion is left to the dictionary.
        QVERIFY2(suggestions.contains(expected), qPrintable(suggestions.join(u',')));
        QVERIFY(suggestions.size() <= 8);
    }
    void suggestionsStopAtTheMaximum()
    {
        // Shows that more than three suggestions exist, so the three below come from the limit.
        QVERIFY(english->Suggest(QStringLiteral("ther"), 100).size() > 3);
        QCOMPARE(english->Suggest(QStringLiteral("ther"), 3).size(), 3);
    }

    void acceptedWordsInTheDictionaryEncoding()
    {
        // Unknown beforehand, so the later success can only come from Accept.
        QVERIFY(!latin1->Check(QStringLiteral("Z\u00fcrich")));
        QVERIFY(latin1->Accept(QStringLiteral("Z\u00fcrich")));
        QVERIFY(latin1->Check(QStringLiteral("Z\u00fcrich")));
        // Beyond ISO-8859-1: refused, and nothing else accepted in its place.
        QVERIFY(!latin1->Accept(QStringLiteral("\u0141\u00f3d\u017a")));
        QVERIFY(!latin1->Check(QStringLiteral("\u0141\u00f3d\u017a")));
        // What a lossy conversion would have stored, with a question mark for each of the two
        // letters above U+00FF.
        QVERIFY(!latin1->Check(QStringLiteral("?\u00f3d?")));
    }

    void unreadableFilesAreRefused()
    {
        QString error;
        QVERIFY(!Speller::Open(fixture.dir.filePath(QStringLiteral("none.aff")),
                               SpellingFixture::SystemDic(), &error));
        QVERIFY2(error.contains(QStringLiteral("none.aff")), qPrintable(error));
    }
    void unknownEncodingIsRefused()
    {
        QVERIFY(WriteRaw(fixture.dir.filePath(QStringLiteral("odd.aff")), "SET X-NO-SUCH-CODE\n"));
        QVERIFY(WriteRaw(fixture.dir.filePath(QStringLiteral("odd.dic")), "1\nword\n"));
        QString error;
        QVERIFY(!Speller::Open(fixture.dir.filePath(QStringLiteral("odd.aff")),
                               fixture.dir.filePath(QStringLiteral("odd.dic")), &error));
        QVERIFY2(error.contains(QStringLiteral("X-NO-SUCH-CODE")), qPrintable(error));
    }
};

QTEST_GUILESS_MAIN(TestSpeller)
#include "test_speller.moc"

#include "spelling/speller.h"
#include "spelling/spellingservice.h"
#include "spelling/wordsplitter.h"

#include "recordingmessenger.h"
#include "spellingfixture.h"

#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

class TestSpellingService : public QObject
{
    Q_OBJECT
    SpellingFixture fixture;

    static void Forget() { QSettings().clear(); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(fixture.AddEnglish());
        QVERIFY(fixture.AddLatin1());
    }
    void init()
    {
        Forget();
        QFile::remove(fixture.WordsPath());
    }

    void noDictionaryMeansSpellingOff()
    {
        SpellingService service(fixture.NoDictionaries());
        service.Start();
        QVERIFY(!service.IsOn());
        QVERIFY(service.Current().isEmpty());
        QVERIFY2(service.Problem().contains(QStringLiteral("no dictionary")),
                 qPrintable(service.Problem()));
        QCOMPARE(service.Cached(QStringLiteral("helo")), SpellingService::Verdict::Good);
        QVERIFY(!service.IsMisspelt(QStringLiteral("helo")));
        QVERIFY(service.Suggestions(QStringLiteral("helo")).isEmpty());
    }

    void listsTheInstalledDictionaries()
    {
        SpellingService service(fixture.Places());
        service.Start();
        QStringList names;
        for (const Dictionary& d : service.Dictionaries())
            names.append(d.name);
        QCOMPARE(names, QStringList({QStringLiteral("en_US"), QStringLiteral("latin1")}));
        QCOMPARE(DictionaryTitle(QStringLiteral("en_US")),
                 QStringLiteral("English (United States) - en_US"));
        QCOMPARE(DictionaryTitle(QStringLiteral("latin1")), QStringLiteral("latin1"));
    }

    void verdictsAreCachedAfterTheFirstCheck()
    {
        SpellingService service(fixture.Places());
        service.Start();
        QVERIFY(service.IsOn());
        QCOMPARE(service.Cached(QStringLiteral("recieve")), SpellingService::Verdict::Unknown);
        QVERIFY(service.IsMisspelt(QStringLiteral("recieve")));
        QVERIFY(!service.IsMisspelt(QStringLiteral("receive")));
        QCOMPARE(service.Cached(QStringLiteral("recieve")), SpellingService::Verdict::Misspelt);
        QCOMPARE(service.Cached(QStringLiteral("receive")), SpellingService::Verdict::Good);
        QVERIFY(service.Suggestions(QStringLiteral("recieve")).contains(QStringLiteral("receive")));
        QVERIFY(service.Suggestions(QStringLiteral("ther")).size() <=
                SpellingService::kMaxSuggestions);
    }

    // A stream of distinct words (a check of a huge file of made-up ones)
    // keeps no more verdicts than the cache holds, and every verdict stays
    // right when it starts afresh: ignored and added words stay good.
    void theCacheStaysBoundedAndRight()
    {
        RecordingMessenger messenger;
        SpellingService service(fixture.Places());
        service.Start();
        QVERIFY(service.IsOn());
        service.Ignore(QStringLiteral("helo"));
        service.AddWord(QStringLiteral("Zorizurov"), messenger);
        QVERIFY(service.IsMisspelt(QStringLiteral("recieve")));
        qsizetype most = 0;
        for (qsizetype i = 0; i <= SpellingService::kMaxCachedVerdicts; ++i) {
            service.IsMisspelt(QStringLiteral("qzx") + QString::number(i, 36));
            most = std::max(most, service.CachedVerdicts());
        }
        QCOMPARE(most, SpellingService::kMaxCachedVerdicts);
        QVERIFY(service.CachedVerdicts() < SpellingService::kMaxCachedVerdicts);
        QCOMPARE(service.Cached(QStringLiteral("recieve")), SpellingService::Verdict::Unknown);
        // So do the verdicts the lookup threads find for them.
        bool done = false;
        QVERIFY(service.LookAhead(u"helo Zorizurov recieve"_s,
                                  [&](const SpellingService::LineMarks*) { done = true; }));
        QTRY_VERIFY(done);
        QCOMPARE(service.Cached(QStringLiteral("helo")), SpellingService::Verdict::Good);
        QCOMPARE(service.Cached(QStringLiteral("Zorizurov")), SpellingService::Verdict::Good);
        QCOMPARE(service.Cached(QStringLiteral("recieve")), SpellingService::Verdict::Misspelt);
        QVERIFY(service.IsMisspelt(QStringLiteral("recieve")));
        QVERIFY(!service.IsMisspelt(QStringLiteral("receive")));
        QVERIFY(!service.IsMisspelt(QStringLiteral("helo")));
        QVERIFY(!service.IsMisspelt(QStringLiteral("Zorizurov")));
        QCOMPARE(messenger.messages, QStringList());
    }

    // Opened and asked on the lookup thread: nothing waits for the
    // dictionary, the verdicts come by signal and are cached; a word list
    // that cannot be read is said, and does not keep the dictionary closed.
    void theDictionaryIsOpenedAndAskedOffThisThread_data()
    {
        QTest::addColumn<bool>("readableWords");
        QTest::newRow("word list readable") << true;
        QTest::newRow("word list unreadable") << false;
    }
    void theDictionaryIsOpenedAndAskedOffThisThread()
    {
        QFETCH(bool, readableWords);
        const QString odd = fixture.dir.filePath(QStringLiteral("odd/words.txt"));
        if (!readableWords)
            QVERIFY(QDir().mkpath(odd + QStringLiteral("/inside")));
        SpellingService service(
            {fixture.Dictionaries(), readableWords ? fixture.WordsPath() : odd});
        service.StartSoon();
        QVERIFY(!service.IsOn());
        QSignalSpy changed(&service, &SpellingService::Changed);
        service.OpenInBackground();
        QTRY_VERIFY(service.IsOn());
        QCOMPARE(service.Current(), QStringLiteral("en_US"));
        QCOMPARE(service.Problem().contains(odd), !readableWords);

        QSignalSpy arrived(&service, &SpellingService::VerdictsArrived);
        for (const char* word : {"recieve", "receive", "recieve"})
            service.Request(QString::fromLatin1(word));
        QVERIFY(service.HasPendingLookups());
        QCOMPARE(service.Cached(QStringLiteral("recieve")), SpellingService::Verdict::Unknown);
        QTRY_VERIFY(!service.HasPendingLookups());
        QVERIFY(arrived.size() >= 1);
        QCOMPARE(service.Cached(QStringLiteral("recieve")), SpellingService::Verdict::Misspelt);
        QCOMPARE(service.Cached(QStringLiteral("receive")), SpellingService::Verdict::Good);
        // A word ignored while its verdict is on the way stays good.
        service.Request(QStringLiteral("wrold"));
        service.Ignore(QStringLiteral("wrold"));
        QTRY_VERIFY(!service.HasPendingLookups());
        QCoreApplication::processEvents();
        QCOMPARE(service.Cached(QStringLiteral("wrold")), SpellingService::Verdict::Good);
    }

    // A text looked at ahead has the verdicts of its words cached once the
    // thread is done, and says so with the misspelt words of each line; a
    // word ignored meanwhile stays good, and verdicts found for a dictionary
    // since changed are not kept.
    void aTextLookedAtAheadIsCachedWhenDone()
    {
        RecordingMessenger messenger;
        SpellingService service(fixture.Places());
        service.Start();
        int done = 0;
        SpellingService::LineMarks marks;
        QVERIFY(service.LookAhead(u"Helo wrold, receive\nrecieve NASA setup.exe\n\nhelo"_s,
                                  [&](const SpellingService::LineMarks* found) {
                                      ++done;
                                      QVERIFY(found);
                                      marks = *found;
                                  }));
        service.Ignore(QStringLiteral("wrold"));
        QVERIFY(service.HasPendingLookups());
        QTRY_COMPARE(done, 1);
        QVERIFY(!service.HasPendingLookups());
        QCOMPARE(service.Cached(QStringLiteral("Helo")), SpellingService::Verdict::Misspelt);
        QCOMPARE(service.Cached(QStringLiteral("recieve")), SpellingService::Verdict::Misspelt);
        QCOMPARE(service.Cached(QStringLiteral("receive")), SpellingService::Verdict::Good);
        QCOMPARE(service.Cached(QStringLiteral("wrold")), SpellingService::Verdict::Good);
        // Words the boxes leave unchecked are not looked up.
        QCOMPARE(service.Cached(QStringLiteral("NASA")), SpellingService::Verdict::Unknown);
        QCOMPARE(marks.spans, QList<WordSpan>({{0, 4}, {0, 7}, {0, 4}}));
        QCOMPARE(marks.ends, QList<qsizetype>({1, 2, 2, 3}));

        // A word added while its verdict is on the way: every verdict is
        // asked anew, so the one found before is dropped.
        QVERIFY(service.LookAhead(QStringLiteral("zorizurov"),
                                  [&](const SpellingService::LineMarks* found) {
                                      ++done;
                                      QVERIFY(!found);
                                  }));
        service.AddWord(QStringLiteral("zorizurov"), messenger);
        QTRY_COMPARE(done, 2);
        QVERIFY(!service.HasPendingLookups());
        QCOMPARE(service.Cached(QStringLiteral("zorizurov")), SpellingService::Verdict::Unknown);
        QVERIFY(!service.IsMisspelt(QStringLiteral("zorizurov")));

        SpellingService off(fixture.NoDictionaries());
        off.Start();
        QVERIFY(!off.LookAhead(QStringLiteral("helo"), [&](const auto*) { ++done; }));
        QVERIFY(!off.HasPendingLookups());
    }

    // A made-up word of letters alone, one for each number.
    static QString MadeUp(int n)
    {
        QString word = QStringLiteral("qz");
        for (; n > 0; n /= 26)
            word += QChar(u'a' + n % 26);
        return word;
    }
    // Lines of real words, misspelt ones and made-up ones, the same words
    // again and again across the text, long enough to be shared out among
    // several threads.
    static QString LongText(int lines)
    {
        const QStringList words = {QStringLiteral("receive"), QStringLiteral("recieve"),
                                   QStringLiteral("address"), QStringLiteral("adress"),
                                   QStringLiteral("Phone"),   QStringLiteral("dialer"),
                                   QStringLiteral("don't"),   QStringLiteral("wrold")};
        QString text;
        for (int i = 0; i < lines; ++i) {
            for (int j = 0; j < 8; ++j)
                text += (j % 2 ? MadeUp(i * 3 + j) : words[(i + j) % words.size()]) + u' ';
            text += u'\n';
        }
        return text;
    }
    static void WaitForCopies(SpellingService& service, int threads)
    {
        QTRY_VERIFY_WITH_TIMEOUT(!service.IsOpening(), 20000);
        QCOMPARE(service.LookupThreads(), threads);
    }

    // The words of a long text, or a long list of them, shared out among
    // several threads with a copy of the dictionary each, have the same
    // verdicts as from one thread, all of them cached once done.
    void severalThreadsFindWhatOneFinds_data()
    {
        QTest::addColumn<bool>("ahead");
        QTest::newRow("a text looked at ahead") << true;
        QTest::newRow("words asked for") << false;
    }
    void severalThreadsFindWhatOneFinds()
    {
        QFETCH(bool, ahead);
        const QString text = LongText(600);
        const QList<WordSpan> spans = CheckedWords(text);
        QStringList verdicts[2];
        qsizetype cached[2] = {};
        SpellingService::LineMarks marks[2];
        for (int threads : {1, 4}) {
            SpellingPlaces places = fixture.Places();
            places.lookupThreads = threads;
            SpellingService service(places);
            service.Start();
            WaitForCopies(service, threads);
            int done = 0;
            if (ahead) {
                QVERIFY(service.LookAhead(text, [&](const SpellingService::LineMarks* found) {
                    ++done;
                    QVERIFY(found);
                    marks[threads == 1 ? 0 : 1] = *found;
                }));
                QTRY_COMPARE_WITH_TIMEOUT(done, 1, 20000);
            } else {
                for (const WordSpan& span : spans)
                    service.Request(text.sliced(span.start, span.length));
            }
            QTRY_VERIFY_WITH_TIMEOUT(!service.HasPendingLookups(), 20000);
            QStringList& seen = verdicts[threads == 1 ? 0 : 1];
            for (const WordSpan& span : spans) {
                const SpellingService::Verdict verdict =
                    service.Cached(text.sliced(span.start, span.length));
                QVERIFY(verdict != SpellingService::Verdict::Unknown);
                seen.append(verdict == SpellingService::Verdict::Misspelt ? u"x"_s : u"."_s);
            }
            cached[threads == 1 ? 0 : 1] = service.CachedVerdicts();
            // The marks handed back are the misspelt words of each line.
            if (ahead) {
                const QStringList lines = text.split(u'\n');
                const SpellingService::LineMarks& got = marks[threads == 1 ? 0 : 1];
                QCOMPARE(got.Lines(), lines.size());
                for (qsizetype i = 0; i < lines.size(); ++i) {
                    QList<WordSpan> misspelt;
                    for (const WordSpan& span : CheckedWords(lines[i])) {
                        if (service.Cached(lines[i].sliced(span.start, span.length)) ==
                            SpellingService::Verdict::Misspelt)
                            misspelt.append(span);
                    }
                    QCOMPARE(got.Line(i), misspelt);
                }
            }
            QCOMPARE(service.Cached(u"recieve"_s), SpellingService::Verdict::Misspelt);
            QCOMPARE(service.Cached(u"don't"_s), SpellingService::Verdict::Good);
        }
        QCOMPARE(verdicts[1], verdicts[0]);
        QCOMPARE(cached[1], cached[0]);
        QCOMPARE(marks[1], marks[0]);
    }

    // The copies opened for the other threads know the words added while
    // they were opened (a word added is accepted capitalised too, which
    // only the dictionary knows), and copies of a dictionary given up
    // meanwhile are not used.
    void theCopiesFollowTheWordsAndTheDictionary_data()
    {
        QTest::addColumn<bool>("otherDictionary");
        QTest::newRow("words added") << false;
        QTest::newRow("another dictionary chosen") << true;
    }
    void theCopiesFollowTheWordsAndTheDictionary()
    {
        QFETCH(bool, otherDictionary);
        RecordingMessenger messenger;
        SpellingPlaces places = fixture.Places();
        places.lookupThreads = 4;
        SpellingService service(places);
        service.Start();
        QVERIFY(service.IsOpening());
        // Words each looked at on its own afresh, so that every thread is
        // asked about each.
        QStringList added;
        for (int i = 0; i < 8; ++i)
            added.append(MadeUp(100000 + i));
        if (otherDictionary)
            QVERIFY(service.Choose(u"latin1"_s));
        for (const QString& word : std::as_const(added))
            service.AddWord(word, messenger);
        WaitForCopies(service, 4);
        for (const QString& word : std::as_const(added)) {
            const QString capitalised = word.front().toUpper() + word.sliced(1);
            QString text;
            for (int line = 0; line < 400; ++line)
                text +=
                    line % 50 ? u"caf\u00e9 receive na\u00efve address\n"_s : capitalised + u'\n';
            int done = 0;
            QVERIFY(service.LookAhead(text, [&](const auto*) { ++done; }));
            QTRY_COMPARE_WITH_TIMEOUT(done, 1, 20000);
            QCOMPARE(service.Cached(capitalised), SpellingService::Verdict::Good);
            QCOMPARE(service.Cached(u"caf\u00e9"_s), otherDictionary
                                                         ? SpellingService::Verdict::Good
                                                         : SpellingService::Verdict::Misspelt);
            QCOMPARE(service.Cached(u"receive"_s), otherDictionary
                                                       ? SpellingService::Verdict::Misspelt
                                                       : SpellingService::Verdict::Good);
        }
        QCOMPARE(messenger.messages, QStringList());
    }

    void theChoiceIsRememberedForTheNextRun()
    {
        {
            SpellingService first(fixture.Places());
            first.Start();
            QCOMPARE(first.Current(), QStringLiteral("en_US"));
            QSignalSpy changed(&first, &SpellingService::Changed);
            QVERIFY(first.Choose(QStringLiteral("latin1")));
            QCOMPARE(changed.count(), 1);
            QVERIFY(first.IsMisspelt(QStringLiteral("receive")));
        }
        {
            SpellingService second(fixture.Places());
            second.Start();
            QCOMPARE(second.Current(), QStringLiteral("latin1"));
            QVERIFY(!second.IsMisspelt(QStringLiteral("caf\u00e9")));
            // Off is a choice that is remembered too.
            QVERIFY(second.Choose(QString()));
            QVERIFY(!second.IsOn());
        }
        SpellingService third(fixture.Places());
        third.Start();
        QVERIFY(!third.IsOn());
        QVERIFY(third.Problem().isEmpty());
    }
    void aRememberedDictionaryThatIsGoneGivesWayToTheDefault()
    {
        SpellingService first(fixture.Places());
        first.Start();
        QVERIFY(!first.Choose(QStringLiteral("xx_GONE")));
        QVERIFY(!first.IsOn());
        QVERIFY(first.Problem().contains(QStringLiteral("xx_GONE")));
        SpellingService second(fixture.Places());
        second.Start();
        QCOMPARE(second.Current(), QStringLiteral("en_US"));
    }

    void anAddedWordIsKeptForLaterRuns()
    {
        // The word list where the program keeps it: under XDG_DATA_HOME,
        // which the fixture points at its own folder.
        SpellingPlaces places;
        places.dictionaryFolder = fixture.Dictionaries();
        QCOMPARE(places.wordsPath, fixture.WordsPath());
        RecordingMessenger messenger;
        {
            SpellingService first(places);
            first.Start();
            QVERIFY(first.IsMisspelt(QStringLiteral("Zorizurov")));
            first.AddWord(QStringLiteral("Zorizurov"), messenger);
            QVERIFY(!first.IsMisspelt(QStringLiteral("Zorizurov")));
            first.AddWord(QStringLiteral("qmbfile"), messenger);
        }
        QCOMPARE(messenger.messages, QStringList());
        QCOMPARE(ReadRaw(fixture.WordsPath()), QByteArray("Zorizurov\nqmbfile\n"));
        SpellingService second(places);
        second.Start();
        QVERIFY(!second.IsMisspelt(QStringLiteral("Zorizurov")));
        // An added word in lower case is accepted capitalised too.
        QVERIFY(!second.IsMisspelt(QStringLiteral("Qmbfile")));
        QVERIFY(second.IsMisspelt(QStringLiteral("Zorizurow")));
    }
    void theWordListIsReadOneWordALine()
    {
        QVERIFY(QDir().mkpath(QFileInfo(fixture.WordsPath()).absolutePath()));
        QVERIFY(WriteRaw(fixture.WordsPath(), "  Zorizurov \r\n\n\xc5\x81\xc3\xb3"
                                              "d\xc5\xba\nqmbfile"));
        SpellingService service(fixture.Places());
        service.Start();
        QVERIFY(service.Choose(QStringLiteral("latin1")));
        QCOMPARE(service.Words().Words(),
                 QStringList({QStringLiteral("Zorizurov"), QStringLiteral("\u0141\u00f3d\u017a"),
                              QStringLiteral("qmbfile")}));
        QVERIFY(!service.IsMisspelt(QStringLiteral("Zorizurov")));
        // A word the latin1 dictionary cannot hold is still the user's word.
        QVERIFY(!service.IsMisspelt(QStringLiteral("\u0141\u00f3d\u017a")));
        QVERIFY(!service.IsMisspelt(QStringLiteral("qmbfile")));
    }

    void anIgnoredWordIsGoodForThisRunOnly()
    {
        RecordingMessenger messenger;
        {
            SpellingService first(fixture.Places());
            first.Start();
            QVERIFY(first.IsMisspelt(QStringLiteral("helo")));
            first.Ignore(QStringLiteral("helo"));
            QCOMPARE(first.Cached(QStringLiteral("helo")), SpellingService::Verdict::Good);
            // Adding another word asks every verdict anew; the ignored one stays good.
            first.AddWord(QStringLiteral("Zorizurov"), messenger);
            QVERIFY(!first.IsMisspelt(QStringLiteral("helo")));
        }
        SpellingService second(fixture.Places());
        second.Start();
        QVERIFY(second.IsMisspelt(QStringLiteral("helo")));
    }

    void aWordListThatCannotBeWrittenIsReported()
    {
        // The folder of the list is a file, so the list cannot be made.
        const QString blocker = fixture.dir.filePath(QStringLiteral("blocker"));
        QVERIFY(WriteRaw(blocker, "a file"));
        SpellingService service({fixture.Dictionaries(), blocker + QStringLiteral("/words.txt")});
        service.Start();
        RecordingMessenger messenger;
        service.AddWord(QStringLiteral("Zorizurov"), messenger);
        QCOMPARE(messenger.messages.size(), 1);
        QVERIFY2(messenger.messages.first().contains(blocker),
                 qPrintable(messenger.messages.first()));
        QVERIFY(!service.IsMisspelt(QStringLiteral("Zorizurov")));
        QCOMPARE(ReadRaw(blocker), QByteArray("a file"));
    }
    void aWordListThatCannotBeReadIsNeverOverwritten()
    {
        // A folder where the list should be: it exists but cannot be read.
        const QString odd = fixture.dir.filePath(QStringLiteral("odd/words.txt"));
        QVERIFY(QDir().mkpath(odd + QStringLiteral("/inside")));
        SpellingService service({fixture.Dictionaries(), odd});
        service.Start();
        QVERIFY2(service.Problem().contains(odd), qPrintable(service.Problem()));
        RecordingMessenger messenger;
        service.AddWord(QStringLiteral("Zorizurov"), messenger);
        QCOMPARE(messenger.messages.size(), 1);
        QVERIFY(QFileInfo(odd + QStringLiteral("/inside")).isDir());
    }

    // Whatever is in the list's place is refused at once, with the reason,
    // never read without bound or waited on; spelling goes on, and nothing
    // is written over it.
    void aWordListThatIsNoPlainFileIsRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a named pipe") << "pipe"
                                      << "Not a regular file";
        QTest::newRow("a device") << "device"
                                  << "Not a regular file";
        QTest::newRow("over 4 MB") << "large"
                                   << "the file is larger than 4 MB";
    }
    void aWordListThatIsNoPlainFileIsRefused()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        const QString path = fixture.dir.filePath(QStringLiteral("refused-words.txt"));
        QFile::remove(path);
        if (kind == "pipe")
            QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0644), 0);
        else if (kind == "device")
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        else
            QVERIFY(WriteRaw(path, QByteArray(PersonalWords::kMaxBytes + 1, 'a')));
        const QFileInfo before(path);
        SpellingService service({fixture.Dictionaries(), path});
        service.Start();
        QVERIFY(service.IsOn());
        QCOMPARE(service.WordsProblem(), QStringLiteral("%1 cannot be read: %2").arg(path, reason));
        QVERIFY(service.Words().Words().isEmpty());
        RecordingMessenger messenger;
        service.AddWord(QStringLiteral("Zorizurov"), messenger);
        QCOMPARE(messenger.messages.size(), 1);
        QCOMPARE(QFileInfo(path).size(), before.size());
        QCOMPARE(QFileInfo(path).isSymLink(), kind == "device");
        QFile::remove(path);
    }

    // A dictionary file that is a named pipe is refused, never handed to
    // Hunspell, which would wait on it for ever. (The list of installed
    // dictionaries leaves such a file out; this is the one that takes its
    // place after the listing.)
    void aDictionaryThatIsAPipeIsRefused()
    {
        const QString folder = fixture.dir.filePath(QStringLiteral("pipe-dictionaries"));
        QVERIFY(QDir().mkpath(folder));
        const QString aff = folder + QStringLiteral("/piped.aff");
        const QString dic = folder + QStringLiteral("/piped.dic");
        QVERIFY(WriteRaw(aff, "SET UTF-8\n"));
        QCOMPARE(mkfifo(QFile::encodeName(dic).constData(), 0644), 0);
        QString error;
        QVERIFY(!Speller::Open(aff, dic, &error));
        QCOMPARE(error, dic + QStringLiteral(" cannot be read: Not a regular file"));
    }

    // Many words, repeated ones among them: each kept once, in the order of
    // the file, and every one of them accepted.
    void aLongWordListIsReadWhole()
    {
        QByteArray list;
        for (int i = 0; i < 100000; ++i)
            list += "Zorw" + QByteArray::number(i % 60000, 36) + "\n";
        QVERIFY(WriteRaw(fixture.WordsPath(), list));
        SpellingService service(fixture.Places());
        service.Start();
        QCOMPARE(service.Words().Words().size(), 60000);
        QCOMPARE(service.Words().Words().first(), QStringLiteral("Zorw0"));
        QCOMPARE(service.Words().Words().last(),
                 QStringLiteral("Zorw") + QString::number(59999, 36));
        QVERIFY(!service.IsMisspelt(QStringLiteral("Zorw") + QString::number(41234, 36)));
        QVERIFY(service.IsMisspelt(QStringLiteral("Zorw") + QString::number(60001, 36)));
    }

    void theWordListLivesInTheUsersDataFolder_data()
    {
        QTest::addColumn<QString>("dataHome"); // empty: unset
        QTest::addColumn<QString>("path");     // under the test's home folder
        QTest::newRow("XDG_DATA_HOME")
            << QStringLiteral("/data") << QStringLiteral("/data/cfm/words.txt");
        QTest::newRow("HOME alone") << QString() << QStringLiteral("/.local/share/cfm/words.txt");
    }
    void theWordListLivesInTheUsersDataFolder()
    {
        QFETCH(QString, dataHome);
        QFETCH(QString, path);
        const QByteArray home = qgetenv("HOME");
        const QByteArray data = qgetenv("XDG_DATA_HOME");
        qputenv("HOME", QFile::encodeName(fixture.dir.path()));
        if (dataHome.isEmpty())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", QFile::encodeName(fixture.dir.path() + dataHome));
        const QString found = PersonalWords::DefaultPath();
        qputenv("HOME", home);
        qputenv("XDG_DATA_HOME", data);
        QCOMPARE(found, fixture.dir.path() + path);
    }
};

QTEST_GUILESS_MAIN(TestSpellingService)
#include "test_spellingservice.moc"

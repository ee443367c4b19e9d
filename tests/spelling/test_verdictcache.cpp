#include "spelling/verdictcache.h"

#include <QtTest>

#include <thread>

using namespace Qt::StringLiterals;

class TestVerdictCache : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // What a lookup thread found is kept only for the current generation,
    // never over a verdict the cache holds already, and never as misspelt
    // for a word that is good whatever the dictionary says.
    void foundVerdictsGiveWayToWhatIsKnown_data()
    {
        QTest::addColumn<int>("generation");
        QTest::addColumn<bool>("heldBefore");
        QTest::addColumn<bool>("good");
        QTest::addColumn<int>("expected"); // -1 unknown, 0 good, 1 misspelt
        QTest::newRow("found for the current dictionary") << 1 << false << false << 1;
        QTest::newRow("found for an earlier dictionary") << 0 << false << false << -1;
        QTest::newRow("asked on this thread meanwhile") << 1 << true << false << 0;
        QTest::newRow("ignored or added meanwhile") << 1 << false << true << 0;
    }
    void foundVerdictsGiveWayToWhatIsKnown()
    {
        QFETCH(int, generation);
        QFETCH(bool, heldBefore);
        QFETCH(bool, good);
        QFETCH(int, expected);
        VerdictCache cache;
        cache.Reset(1);
        if (heldBefore)
            cache.Put(u"wrold"_s, false);
        if (good)
            cache.AddGood(u"wrold"_s);
        cache.PutFound(generation, {{u"wrold"_s, true}, {u"receive"_s, false}});
        const std::optional<bool> verdict = cache.Find(u"wrold"_s);
        QCOMPARE(verdict ? int(*verdict) : -1, expected);
        QCOMPARE(cache.Find(u"receive"_s).has_value(), generation == 1);
        cache.Reset(2);
        QCOMPARE(cache.Size(), 0);
        QVERIFY(!cache.Find(u"wrold"_s));
    }

    // Filled from several threads at once past its bound, it never holds
    // more than the bound, and keeps every verdict as it was found.
    void severalThreadsFillItWithinItsBound()
    {
        VerdictCache cache;
        constexpr int kThreads = 4;
        // Past the bound twice over, and then some.
        const int perThread = int(VerdictCache::kMaxVerdicts / 2) + 640;
        std::vector<std::thread> threads;
        std::atomic<qsizetype> most = 0;
        std::atomic<bool> wrong = false;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&, t] {
                for (int i = 0; i < perThread; i += 64) {
                    VerdictCache::Found found;
                    for (int k = i; k < i + 64; ++k)
                        found.emplace_back(QString::number(t) + u':' + QString::number(k),
                                           k % 3 == 0);
                    cache.PutFound(0, found);
                    const qsizetype size = cache.Size();
                    if (size > most)
                        most = size;
                    for (const auto& [word, misspelt] : found) {
                        const std::optional<bool> verdict = cache.Find(word);
                        if (verdict && *verdict != misspelt)
                            wrong = true;
                    }
                }
            });
        }
        for (std::thread& thread : threads)
            thread.join();
        QVERIFY(most <= VerdictCache::kMaxVerdicts);
        QVERIFY(cache.Size() < VerdictCache::kMaxVerdicts);
        QVERIFY(!wrong);
    }
};

QTEST_GUILESS_MAIN(TestVerdictCache)
#include "test_verdictcache.moc"

// The font configuration read beside the start: on a thread of its own, and
// done whenever the start goes on, however the setup ends.

#include "app/fontsetup.h"

#include <QtTest>

#include <atomic>
#include <chrono>
#include <thread>

class TestFontSetup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsOnAThreadOfItsOwnAndWaitReturnsWhenDone()
    {
        std::atomic<bool> done = false;
        std::thread::id reader;
        FontSetup setup([&] {
            reader = std::this_thread::get_id();
            // Slow enough that a Wait that does not wait returns first.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            done = true;
        });
        setup.Wait();
        QVERIFY(done);
        QVERIFY(reader != std::this_thread::get_id());
        // A second wait, as the end of the setup makes, returns at once.
        setup.Wait();
    }

    void endingTheSetupWaitsForTheReading()
    {
        std::atomic<bool> done = false;
        {
            FontSetup setup([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                done = true;
            });
        }
        QVERIFY(done);
    }
};

QTEST_GUILESS_MAIN(TestFontSetup)
#include "test_fontsetup.moc"

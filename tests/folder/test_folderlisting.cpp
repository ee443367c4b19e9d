#include "folder/folderlisting.h"
#include "forms/programreset.h"
#include "teststrings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>

using namespace Qt::StringLiterals;

namespace {
bool Write(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("\"PLINK\",\"    1\"\r\n") > 0;
}

struct stat StatOf(const QString& path)
{
    struct stat info = {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        qFatal("cannot stat %s", qPrintable(path));
    return info;
}

timespec CoarseNow()
{
    timespec now = {};
    clock_gettime(CLOCK_REALTIME_COARSE, &now);
    return now;
}

bool Later(const timespec& a, const timespec& b)
{
    return a.tv_sec > b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec > b.tv_nsec);
}

QStringList Sorted(QStringList names)
{
    names.sort();
    return names;
}

enum class Change { None, Add, Remove, Rename, AddFolder };
} // namespace

// The program names a folder lists are read once and read again when another
// program changes the folder between two listings.
class TestFolderListing : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aChangeOnDiskShowsAtTheNextListing_data()
    {
        QTest::addColumn<Change>("change");
        // The listing made long after the folder last changed, as a later
        // Get Program is: the listing is kept, and only the folder's stamp
        // tells that it is out of date.
        QTest::addColumn<bool>("settled");
        // The folder's modification time set back to what it was, as
        // unpacking or copying with times kept does.
        QTest::addColumn<bool>("timeSetBack");
        // The first listing made ahead, on a thread of its own, as while
        // the user sits at the menu.
        QTest::addColumn<bool>("ahead");
        QTest::addColumn<QStringList>("expected");

        const QStringList before{u"ALPHA"_s, u"BETA"_s};
        for (const bool ahead : {false, true}) {
            const QByteArray first = ahead ? ", listed ahead" : "";
            QTest::newRow("nothing changed, settled" + first)
                << Change::None << true << false << ahead << before;
            QTest::newRow("nothing changed, just made" + first)
                << Change::None << false << false << ahead << before;
            for (const bool settled : {true, false}) {
                for (const bool setBack : {false, true}) {
                    const QByteArray how = QByteArray(settled ? ", settled" : ", just made") +
                                           (setBack ? ", time set back" : "") + first;
                    QTest::newRow("file added" + how)
                        << Change::Add << settled << setBack << ahead
                        << QStringList{u"ALPHA"_s, u"BETA"_s, u"GAMMA"_s};
                    QTest::newRow("file removed" + how)
                        << Change::Remove << settled << setBack << ahead << QStringList{u"BETA"_s};
                    QTest::newRow("file renamed" + how)
                        << Change::Rename << settled << setBack << ahead
                        << QStringList{u"ALPHA"_s, u"DELTA"_s};
                    QTest::newRow("folder added" + how)
                        << Change::AddFolder << settled << setBack << ahead << before;
                }
            }
        }
    }

    void aChangeOnDiskShowsAtTheNextListing()
    {
        QFETCH(Change, change);
        QFETCH(bool, settled);
        QFETCH(bool, timeSetBack);
        QFETCH(bool, ahead);
        QFETCH(QStringList, expected);

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.path();
        for (const char* name : {"author.qmb", "alpha.qmb", "Beta.QMB", "notes.txt"})
            QVERIFY(Write(dir.filePath(S(name))));

        // A clock a minute ahead stands for a listing made a minute after
        // the folder was filled.
        FolderListing listing(settled ? FolderListing::Clock([] {
            timespec now = CoarseNow();
            now.tv_sec += 60;
            return now;
        })
                                      : FolderListing::Clock());
        int listings = 0;
        bool elsewhere = false;
        const auto list = [&listings, &elsewhere](const QString& directory) {
            ++listings;
            elsewhere = QThread::currentThread() != qApp->thread();
            return ProgramList(directory);
        };
        if (ahead)
            listing.ListAhead(path, list);
        QCOMPARE(Sorted(listing.Names(path, list)), (QStringList{u"ALPHA"_s, u"BETA"_s}));
        // Only a settled folder is listed ahead: a listing of one just
        // changed could not be kept.
        QCOMPARE(listings, 1);
        QCOMPARE(elsewhere, ahead && settled);

        // The change must fall in a later tick of the file system's clock
        // than the folder's last one, as another program's change after
        // the listing would.
        const struct stat before = StatOf(path);
        QTRY_VERIFY(Later(CoarseNow(), before.st_ctim));
        switch (change) {
        case Change::None:
            break;
        case Change::Add:
            QVERIFY(Write(dir.filePath(u"gamma.qmb"_s)));
            break;
        case Change::Remove:
            QVERIFY(QFile::remove(dir.filePath(u"alpha.qmb"_s)));
            break;
        case Change::Rename:
            QVERIFY(QFile::rename(dir.filePath(u"Beta.QMB"_s), dir.filePath(u"delta.qmb"_s)));
            break;
        case Change::AddFolder:
            QVERIFY(QDir(path).mkdir(u"epsilon.qmb"_s));
            break;
        }
        if (timeSetBack) {
            const timespec times[2] = {before.st_atim, before.st_mtim};
            QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
            const struct stat after = StatOf(path);
            QVERIFY(after.st_mtim.tv_sec == before.st_mtim.tv_sec &&
                    after.st_mtim.tv_nsec == before.st_mtim.tv_nsec);
        }

        QCOMPARE(Sorted(listing.Names(path, list)), expected);
        QCOMPARE(Sorted(ProgramList(path)), expected);
        // Read once more only when the folder changed, or changed too
        // recently for its stamp to tell.
        QCOMPARE(listings, change == Change::None && settled ? 1 : 2);
    }

    void anotherFolderIsReadAfresh()
    {
        QTemporaryDir first;
        QTemporaryDir second;
        QVERIFY(Write(first.filePath(u"one.qmb"_s)));
        QVERIFY(Write(second.filePath(u"two.qmb"_s)));
        FolderListing listing([] {
            timespec now = CoarseNow();
            now.tv_sec += 60;
            return now;
        });
        QCOMPARE(listing.Names(first.path(), ProgramList), QStringList{u"ONE"_s});
        QCOMPARE(listing.Names(second.path(), ProgramList), QStringList{u"TWO"_s});
        QCOMPARE(listing.Names(first.path(), ProgramList), QStringList{u"ONE"_s});
    }
};

QTEST_GUILESS_MAIN(TestFolderListing)
#include "test_folderlisting.moc"
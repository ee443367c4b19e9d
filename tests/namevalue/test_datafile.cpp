/*
 * Exercises the splitting of text into lines, the reading and saving of cp1252 data files, the
 * saving of several files together and the loop that writes bytes to a device. The file tests work
 * in a QTemporaryDir of their own, and set up or inspect contents through WriteRaw and ReadRaw, so
 * that the reader and the writer need not vouch for each other. Failed saves must give a reason
 * and leave what stood at the path in place. The write loop runs against an in-memory device that
 * accepts short pieces and can run full.
 */
#include "namevalue/codepage.h"
#include "namevalue/datafile.h"

#include "testfiles.h"

#include <fcntl.h>
#include <QtTest>
#include <sys/stat.h>

namespace {
// A device that takes at most `chunk` bytes per write and fails for good once
// `capacity` bytes are in, like a disk that fills up in the middle of a save.
class FillingDevice : public QIODevice
{
public:
    // Both limits are in bytes. With a capacity of 10 and a chunk of 4, an offer of 16 bytes is
    // taken as 4, 4 and 2, and the next write fails.
    FillingDevice(qint64 capacity, qint64 chunk) : capacity_(capacity), chunk_(chunk) {}
    QByteArray received;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        const qint64 room = capacity_ - received.size();
        // A full device returns -1 rather than 0, so the caller sees an error with a reason and
        // not a short write that it could go on from.
        if (room <= 0) {
            setErrorString(QStringLiteral("No space left on device"));
            return -1;
        }
        // The smallest of the three limits wins, so received never grows past capacity_ and the
        // caller learns from the result how much it must offer again.
        const qint64 n = std::min({size, room, chunk_});
        received.append(data, n);
        return n;
    }

private:
    qint64 capacity_;
    qint64 chunk_;
};
} // namespace

class TestDataFile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void splitsLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        // Text without a character has no line at all, while a single CR LF, tested below, closes
        // one empty line. QTest stores the plain literal as a QString, which matches the column
        // type.
        QTest::newRow("empty") << "" << QStringList();
        QTest::newRow("one line, no end") << "a" << QStringList{"a"};
        QTest::newRow("CR LF") << "a\r\nb\r\n" << QStringList{"a", "b"};
        QTest::newRow("lone CR") << "a\rb\r" << QStringList{"a", "b"};
        QTest::newRow("lone LF") << "a\nb\n" << QStringList{"a", "b"};
        // A line end closes a line and does not open another, so this text and "a\r\nb\r\n" give
        // the same two lines.
        QTest::newRow("last line without end") << "a\r\nb" << QStringList{"a", "b"};
        QTest::newRow("mixed ends") << "a\r\nb\rc\nd" << QStringList{"a", "b", "c", "d"};
        QTest::newRow("only CR LF") << "\r\n" << QStringList{""};
        QTest::newRow("empty line inside") << "a\r\n\r\nb" << QStringList{"a", "", "b"};
        QTest::newRow("empty line at end") << "a\r\n\r\n" << QStringList{"a", ""};
        // CR LF counts as one end in that order only. Here the LF ends "a" and the CR ends an
        // empty line.
        QTest::newRow("LF then CR is two ends") << "a\n\rb" << QStringList{"a", "", "b"};
        // The first CR stands alone and the second pairs with the LF, which makes two ends and one
        // empty line between them.
        QTest::newRow("CR then CR LF") << "a\r\r\nb" << QStringList{"a", "", "b"};
        QTest::newRow("blanks and tabs kept") << " a\t \r\n" << QStringList{" a\t "};
    }
    void splitsLines()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        QCOMPARE(SplitLines(text), lines);
    }

    void splitsVeryLongLines()
    {
        // 100000 does not fit an unsigned 16-bit count and 40000 does not fit a signed one, so a
        // length kept in 16 bits would show up here. The second line also has no end of its own.
        const QString first(100000, u'x');
        const QString second(40000, u'y');
        const QStringList lines = SplitLines(first + QStringLiteral("\r\n") + second);
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines.at(0) == first);
        QVERIFY(lines.at(1) == second);
    }

    void everyByteSurvivesSaveAndRead()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("all.qmb"));

        QByteArray line;
        for (int b = 0; b < 256; ++b) {
            // CR and LF would split the line, which leaves 254 of the 256 byte values, the size
            // expected after reading.
            if (b != '\r' && b != '\n')
                line.append(char(b));
        }
        const QByteArray bytes = line + "\r\n" + line + "\r\n";

        QString error;
        QVERIFY2(SaveDataFile(path, bytes, &error), qPrintable(error));
        // Compares the raw file first, so a fault in saving is told apart from one in reading.
        QCOMPARE(ReadRaw(path), bytes);

        const ReadResult read = ReadDataFile(path);
        QVERIFY2(read.ok, qPrintable(read.error));
        // The final CR LF must not add a third, empty line.
        QCOMPARE(read.Lines().size(), 2);
        QCOMPARE(read.Lines().at(0).size(), 254);
        // Encoding the decoded line again proves that no byte was replaced on the way, which the
        // length alone would not show.
        QCOMPARE(EncodeCp1252(read.Lines().at(0)), line);
        QCOMPARE(read.Lines().at(1), read.Lines().at(0));
    }

    void readsLoneLfFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("lf.qmb"));
        QVERIFY(WriteRaw(path, QByteArray("\"A\",\"1\"\n\"B\",\"\xe9\"\n")));
        const ReadResult read = ReadDataFile(path);
        QVERIFY(read.ok);
        // The outer parentheses keep the commas inside the braces from being taken as separators
        // of macro arguments.
        QCOMPARE(read.Lines(), (QStringList{"\"A\",\"1\"", QStringLiteral("\"B\",\"\u00e9\"")}));
    }

    void readWithoutHashKeepsTheRestOfTheStamp()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("prog.qmb"));
        QVERIFY(WriteRaw(path, QByteArray("\"PROGRAM\",\"PROG\"\r\n\"LONG1\",\"\x93x\x94\"\r\n")));
        const ReadResult hashed = ReadDataFile(path);
        // Leaving out the hash may change nothing else: text, kind, size and time must equal those
        // of the full read, and the hash must be empty.
        const ReadResult plain = ReadDataFile(path, StampHash::Without);
        QVERIFY(hashed.ok && plain.ok);
        QCOMPARE(plain.text, hashed.text);
        QCOMPARE(plain.stamp.kind, FileStamp::Kind::Present);
        QCOMPARE(plain.stamp.size, hashed.stamp.size);
        QCOMPARE(plain.stamp.modifiedNs, hashed.stamp.modifiedNs);
        QVERIFY(!hashed.stamp.hash.isEmpty());
        QVERIFY(plain.stamp.hash.isEmpty());
    }

    // Another program's change of one byte, keeping the size and the time,
    // still changes the stamp; the same bytes give the same stamp.
    void theStampTellsBytesApartOfTheSameSizeAndTime()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("prog.qmb"));
        const QByteArray bytes("\"PROGRAM\",\"PROG\"\r\n\"LONG1\",\"abc\"\r\n");
        QVERIFY(WriteRaw(path, bytes));
        const QByteArray native = QFile::encodeName(path);
        struct stat before
        {
        };
        // The times are taken before the file is changed, since the second WriteRaw sets a new
        // modification time that has to be put back.
        QCOMPARE(stat(native.constData(), &before), 0);
        const ReadResult first = ReadDataFile(path);
        QByteArray changed = bytes;
        // The file ends in c, quote, CR, LF, so the fourth byte from the end is the c, and "abc"
        // becomes "abd" with the size unchanged.
        changed[changed.size() - 4] = 'd';
        QVERIFY(WriteRaw(path, changed));
        // utimensat expects the access time first and the modification time second, both to the
        // nanosecond, which the comparison of modifiedNs relies on.
        const timespec times[2] = {before.st_atim, before.st_mtim};
        QCOMPARE(utimensat(AT_FDCWD, native.constData(), times, 0), 0);
        const ReadResult second = ReadDataFile(path);
        QVERIFY(first.ok && second.ok);
        QCOMPARE(second.stamp.size, first.stamp.size);
        QCOMPARE(second.stamp.modifiedNs, first.stamp.modifiedNs);
        QVERIFY(second.stamp.hash != first.stamp.hash);
        // With size and time equal, as checked above, the hash has to be what makes the whole
        // stamps differ.
        QVERIFY(second.stamp != first.stamp);
        QVERIFY(WriteRaw(path, bytes));
        // This last write gives the file a new time, so the hashes are compared here and not the
        // stamps.
        QCOMPARE(ReadDataFile(path).stamp.hash, first.stamp.hash);
    }

    void saveReplacesWholeFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("author.qmb"));
        // The old content is much longer than the new five bytes, so a save that wrote over it
        // without cutting the rest would leave a tail.
        QVERIFY(WriteRaw(path, QByteArray(1000, 'o')));
        // This is mode 0640, which differs from the common modes of new files, 0600 and 0644, so a
        // save that does not carry the mode over is noticed.
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ReadGroup));
        const QFileDevice::Permissions before = QFileInfo(path).permissions();

        QString error;
        QVERIFY2(SaveDataFile(path, QByteArray("new\r\n"), &error), qPrintable(error));
        QCOMPARE(ReadRaw(path), QByteArray("new\r\n"));
        QCOMPARE(QFileInfo(path).permissions(), before);
        // Hidden files are listed too, so that a temporary file with a leading dot would be found.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"author.qmb"});
    }

    void missingFileIsNotRead()
    {
        QTemporaryDir dir;
        const ReadResult read = ReadDataFile(dir.filePath(QStringLiteral("none.qmb")));
        QVERIFY(!read.ok);
        QVERIFY(!read.error.isEmpty());
        // Lines() may be called after a failed read and then gives an empty list.
        QVERIFY(read.Lines().isEmpty());
    }

    // A link that loops is named as one, on reading and on saving, and a
    // link to nothing as that; neither is followed or replaced.
    void linksThatLeadNowhere_data()
    {
        QTest::addColumn<QStringList>("links"); // name, target, name, target...
        QTest::addColumn<QString>("reason");
        QTest::newRow("a link to itself")
            << QStringList{"A.qmb", "A.qmb"} << QStringLiteral("it is a link that loops");
        QTest::newRow("two links to each other") << QStringList{"A.qmb", "B.qmb", "B.qmb", "A.qmb"}
                                                 << QStringLiteral("it is a link that loops");
        QTest::newRow("a link to a missing file")
            << QStringList{"A.qmb", "gone.qmb"}
            << QStringLiteral("it is a link to a file that does not exist");
    }
    void linksThatLeadNowhere()
    {
        QFETCH(QStringList, links);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        // Takes the list in pairs. QFile::link expects the target first and the link's name
        // second, the reverse of the order in the list. The targets are relative, so the system
        // resolves them from the folder that holds the link.
        for (qsizetype i = 0; i + 1 < links.size(); i += 2)
            QVERIFY(QFile::link(links[i + 1], dir.filePath(links[i])));
        const QString path = dir.filePath(QStringLiteral("A.qmb"));
        const ReadResult read = ReadDataFile(path);
        QVERIFY(!read.ok);
        QCOMPARE(read.error, reason);
        QString error;
        QVERIFY(!SaveDataFile(path, "x", &error));
        QCOMPARE(error, reason);
        // isSymLink looks at the link itself, so it holds for a looping or dangling link and shows
        // that the failed save did not put a file in its place.
        QVERIFY(QFileInfo(path).isSymLink());
    }

    void directoryInPlaceOfFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("MYPROG.qmb"));
        QVERIFY(QDir().mkdir(path));

        const ReadResult read = ReadDataFile(path);
        QVERIFY(!read.ok);
        QVERIFY(!read.error.isEmpty());

        QString error;
        QVERIFY(!SaveDataFile(path, QByteArray("x\r\n"), &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(QFileInfo(path).isDir());
        // The folder must also stay empty, which would fail if the save had left a file inside it.
        QVERIFY(QDir(path).isEmpty());
    }

    void readOnlyFileIsRefusedAndKept()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("author.qmb"));
        // QByteArrayLiteral takes its length from the literal, so the bytes after the zero are
        // kept. A QByteArray built from a plain char pointer would end at the zero.
        const QByteArray old = QByteArrayLiteral("\"LINK\",\"   42\"\r\n\xe9\x80\x00 end");
        QVERIFY(WriteRaw(path, old));
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                                QFileDevice::ReadOther));

        QString error;
        QVERIFY(!SaveDataFile(path, QByteArray("replaced\r\n"), &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(ReadRaw(path), old);
        // The mask keeps the owner, group and other digits and drops the user digit, 0x0700, in
        // which Qt reports the rights of the current user. With that digit the value would not
        // equal the three flags.
        QCOMPARE(QFileInfo(path).permissions() & 0x7077,
                 QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"author.qmb"});
    }

    // Several files saved as one: all of them, or, when one of them cannot
    // be written, none, the others untouched and no temporary file left.
    void saveAllWritesAllOrNone_data()
    {
        QTest::addColumn<bool>("lastReadOnly");
        QTest::newRow("all can be written") << false;
        QTest::newRow("the last one is read-only") << true;
    }
    void saveAllWritesAllOrNone()
    {
        QFETCH(bool, lastReadOnly);
        QTemporaryDir dir;
        // The embedded zero byte and 0x81 make the later comparison cover bytes that handling as
        // text could lose.
        const QByteArray old = QByteArrayLiteral("old\r\n\x81\x00");
        QVERIFY(WriteRaw(dir.filePath(QStringLiteral("A.qmb")), old));
        QVERIFY(WriteRaw(dir.filePath(QStringLiteral("C.qmb")), old));
        // A.qmb and C.qmb exist beforehand and B.qmb does not, so a failed run must both keep the
        // old files and leave no B.qmb behind.
        if (lastReadOnly)
            QVERIFY(QFile::setPermissions(dir.filePath(QStringLiteral("C.qmb")),
                                          QFileDevice::ReadOwner));
        QList<PlannedSave> plans;
        // C.qmb comes last, so the failure strikes after two files that could be written. Each
        // content holds its file's name, so bytes written to the wrong path would be seen.
        for (const char* name : {"A.qmb", "B.qmb", "C.qmb"})
            plans.append({QString::fromLatin1(name), dir.filePath(QString::fromLatin1(name)),
                          QByteArray("new ") + name});

        const SaveAllResult result = SaveDataFiles(plans);
        QCOMPARE(result.ok, !lastReadOnly);
        QCOMPARE(result.notRestored, QStringList());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 lastReadOnly ? QStringList({"A.qmb", "C.qmb"})
                              : QStringList({"A.qmb", "B.qmb", "C.qmb"}));
        if (lastReadOnly) {
            // The value matches the position of C.qmb in plans, counted from 0.
            QCOMPARE(result.failed, 2);
            QCOMPARE(result.error, QStringLiteral("Permission denied"));
            QCOMPARE(ReadRaw(dir.filePath(QStringLiteral("A.qmb"))), old);
            QCOMPARE(ReadRaw(dir.filePath(QStringLiteral("C.qmb"))), old);
        } else {
            for (const PlannedSave& plan : plans)
                QCOMPARE(ReadRaw(plan.path), plan.bytes);
        }
    }

    void saveIntoMissingFolderFails()
    {
        QTemporaryDir dir;
        QString error;
        // The folder "no" is not there, and the save has to report that instead of succeeding.
        QVERIFY(!SaveDataFile(dir.filePath(QStringLiteral("no/such.qmb")), "x", &error));
        QVERIFY(!error.isEmpty());
    }

    void writeErrorGivesDeviceReason()
    {
        FillingDevice device(10, 4);
        // The device must be open for writing, or QIODevice::write returns -1 without reaching
        // writeData and the device's own reason is never set.
        QVERIFY(device.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        QString error;
        QVERIFY(!WriteAllBytes(device, QByteArray("0123456789abcdef"), &error));
        QCOMPARE(error, QStringLiteral("No space left on device"));
        // The bytes taken before the failure stay in the device: 10 of the 16, in order and none
        // twice.
        QCOMPARE(device.received, QByteArray("0123456789"));
    }

    void shortWritesAreContinued()
    {
        // The 18 bytes need at least six writes of 3, so the loop must go on from where each short
        // write stopped.
        FillingDevice device(1000, 3);
        QVERIFY(device.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        QString error = QStringLiteral("untouched");
        const QByteArray bytes("\"A\",\"1\"\r\n\"B\",\"2\"\r\n");
        QVERIFY(WriteAllBytes(device, bytes, &error));
        QCOMPARE(device.received, bytes);
        // A successful write leaves the caller's error text alone, so that text tells nothing
        // about success; the return value does.
        QCOMPARE(error, QStringLiteral("untouched"));
    }
};

// Runs the private slots as tests under a QCoreApplication, without a display. The moc output is
// included below because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestDataFile)
#include "test_datafile.moc"

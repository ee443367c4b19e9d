#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <algorithm>
#include <memory>

class QIODevice;
class QSaveFile;

// Reading and writing whole data files. A file is open only inside one call.
//
// A data file is a regular file in the program's folder, or a symbolic link
// whose final target exists and lies inside that folder; nothing outside the
// folder is read, created or changed. Files are opened without blocking and
// checked after the open, so that a named pipe or a device put in the file's
// place at any moment cannot hang the program.

// Calls lineFn(QStringView) for each line of decoded file text. A line ends at
// CR LF, at a lone CR, or at a lone LF (files edited with tools that write LF
// endings still read line by line); the line end is not part of the line. A
// last line without a line end is a line; a file that ends with a line end
// has no empty line after it. The views point into text.
template <typename LineFn> void ForEachLine(QStringView text, LineFn&& lineFn)
{
    const qsizetype length = text.size();
    // The next CR and the next LF at or after start, each found with Qt's
    // own search and looked for again only once it has been passed.
    qsizetype cr = text.indexOf(u'\r');
    qsizetype lf = text.indexOf(u'\n');
    qsizetype start = 0;
    while (cr >= 0 || lf >= 0) {
        const qsizetype end = cr < 0 ? lf : lf < 0 ? cr : std::min(cr, lf);
        lineFn(text.sliced(start, end - start));
        start = end == cr && lf == end + 1 ? end + 2 : end + 1;
        if (cr >= 0 && cr < start)
            cr = text.indexOf(u'\r', start);
        if (lf >= 0 && lf < start)
            lf = text.indexOf(u'\n', start);
    }
    if (start < length)
        lineFn(text.sliced(start));
}

// The lines of ForEachLine as a list.
QStringList SplitLines(const QString& text);

// The largest data file that is read: far above the largest real program
// file (under 100 KB), far below what would strain the memory.
inline constexpr qint64 kMaxDataFileBytes = 16 * 1024 * 1024;

// What a data file was when this program last read or wrote it, to tell
// whether another program has changed it since.
struct FileStamp
{
    enum class Kind {
        Unknown,    // never read or written
        Absent,     // there was no file
        Unreadable, // there was a file, but it could not be read: see reason
        Present,    // the file as described below
    };
    Kind kind = Kind::Unknown;
    qint64 size = 0;
    qint64 modifiedNs = 0; // modification time, nanoseconds since the epoch
    QByteArray hash;       // of the file's bytes
    QString reason;        // why an unreadable file could not be read

    bool operator==(const FileStamp&) const = default;
};

struct ReadResult
{
    bool ok = false;
    QString text;    // the whole file decoded; ForEachLine cuts it into lines
    QString error;   // the reason when ok is false
    FileStamp stamp; // the file as it was read
    QStringList Lines() const { return SplitLines(text); }
};

// Whether a read hashes the bytes for its stamp. The hash costs more than the
// rest of reading a file; a reader that never compares the stamp (a check of
// files) leaves it out, and its stamp then has no hash.
enum class StampHash { With, Without };

// Reads a windows-1252 data file. Refuses, with a reason, anything but a
// regular file (a directory, a named pipe, a device), a link that leads out
// of the file's folder or to nothing, and a file larger than
// kMaxDataFileBytes, which is refused before a byte of it is read.
ReadResult ReadDataFile(const QString& path, StampHash hash = StampHash::With);

// A data file's bytes as they are, for files that are not windows-1252
// text (a program's PAD file is UTF-8 XML), with the same refusals.
struct BytesResult
{
    bool ok = false;
    bool absent = false; // there is no file at all
    QByteArray bytes;
    QString error;
    FileStamp stamp;
};
BytesResult ReadDataBytes(const QString& path);

// The file at path as it is now: Absent when there is none, Unreadable (with
// the reason) when it is a regular file that cannot be read, Unknown when it
// is something else that cannot be read (a folder, a named pipe).
FileStamp CurrentStamp(const QString& path);

// The stamp of a read of path that failed for reason, as CurrentStamp gives
// it.
FileStamp FailedReadStamp(const QString& path, const QString& reason);

// The question to ask before replacing the file at path (named fileName as
// found on disk), given what this program last saw of it; empty when
// replacing it loses nothing the user has not seen. A file that is there but
// could not be read, then or now, was never seen: replacing it could destroy
// what it holds. A file that is not what known says was changed by another
// program, or is there now while there was none then. A file gone since is
// no change worth a question (writing it loses nothing), nor is a file this
// program never looked at.
QString ReplaceQuestionFor(const QString& path, const QString& fileName, const FileStamp& known);

// The question asked before replacing a file that another program changed;
// fileName as found on disk.
QString ChangedFileQuestion(const QString& fileName);

// The question asked before replacing a file that exists but could not be
// read: "NAME could not be read (REASON). Replace it? ".
QString UnreadableFileQuestion(const QString& fileName, const QString& reason);

// Writes bytes to an open device; on failure gives the device's reason.
bool WriteAllBytes(QIODevice& device, const QByteArray& bytes, QString* error);

// Replaces the file at path with bytes through QSaveFile, so that a failed
// save leaves the old file as it was; a link inside the folder is kept and
// its target replaced. An existing file that this process may not write, or
// that has no write permission at all (even for root), is refused rather than
// replaced behind the user's back, and so is anything that is not a regular
// file. Every step is checked: the writes, the flush, the sync of the data to
// the device and the close before the new file takes the old one's place,
// the rename, and the sync of the folder after it. Run as root, the new file
// keeps the old one's owner, group and permission bits. written, when given,
// receives the stamp of the file as written once it is in place. A sync of
// the folder that fails comes after the new file took the old one's place:
// the save is done (true), and notSynced receives the reason.
bool SaveDataFile(const QString& path, const QByteArray& bytes, QString* error,
                  FileStamp* written = nullptr, QString* notSynced = nullptr);

// The reason given for a file larger than limit bytes: "the file is larger
// than 16 MB".
QString TooLargeReason(qint64 limit);

// A file of the user's own outside the folder (a word list, a settings file,
// an input named on the command line), read whole the way data files are:
// opened without blocking, only when it is a regular file (a link to one
// anywhere is followed), and refused before a byte is read when it is
// larger than limit.
struct BoundedRead
{
    bool ok = false;
    bool absent = false; // there is no file at all
    QByteArray bytes;
    QString error; // the reason when ok is false
};
BoundedRead ReadRegularFile(const QString& path, qint64 limit);

// Whether path may be handed to a library that reads it itself (a
// dictionary): it opens without waiting, is a regular file and holds at most
// limit bytes; otherwise false with the reason.
bool IsRegularFileWithin(const QString& path, qint64 limit, QString* error);

// A data file ready to be written: every check made and every question
// answered, the bytes built.
struct PlannedSave
{
    QString fileName; // as it is, or will be, named in the folder
    QString path;
    QByteArray bytes;
};

// One data file written in two steps, for saves of several files: Stage
// makes every check of SaveDataFile and writes and syncs the bytes under a
// temporary name; Commit puts the new file in the old one's place and syncs
// the folder. Destroyed without Commit, it leaves the old file untouched.
// written, when given, receives the new file's stamp once it is in place. A
// failed sync of the folder after that is no failed commit: notSynced
// receives its reason.
class StagedFile
{
public:
    StagedFile();
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    bool Stage(const QString& path, const QByteArray& bytes, QString* error);
    bool Commit(QString* error, FileStamp* written = nullptr, QString* notSynced = nullptr);

private:
    std::unique_ptr<QSaveFile> file_;
    FileStamp stamp_;
    QString folder_;
};

struct SaveAllResult
{
    bool ok = false;
    int failed = -1;         // the plan that failed
    QString error;           // and the system's reason
    QStringList notRestored; // files that could not be put back as they were
    // The warnings for files in place whose folder could not be synced.
    QStringList notSynced;
};

// Writes all the planned files or none. Each one is staged, and what it
// replaces read, before the first takes its place; a failure up to there
// leaves every file untouched. A failure while they take their places puts
// back those already replaced (a file that was not there is removed again).
SaveAllResult SaveDataFiles(const QList<PlannedSave>& plans);

// The message shown when reading or writing fileName failed.
QString ReadFailureMessage(const QString& fileName, const QString& reason);
QString SaveFailureMessage(const QString& fileName, const QString& reason);
// The warning when fileName is saved but its folder's sync failed.
QString NotSyncedMessage(const QString& fileName, const QString& reason);

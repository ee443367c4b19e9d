#pragma once

#include "checks/checkissue.h"
#include "classes/classtable.h"
#include "exports/pad.h"
#include "model/authorrecord.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// What the list of all programs shows of one program description file: the
// fields a user tells programs apart by, how the file stands with the
// publisher's checks, and whether its FILE_ID.DIZ and PAD exports would be
// written.

// Whether an export into one form would be written: the errors it refuses on
// (the check's and the exporter's own), and the first of them for a tooltip.
struct Readiness
{
    int errors = 0;
    QString first;
    bool Ready() const { return errors == 0; }
};

// A file as the folder holds it now: another program's change shows as a
// different stamp.
struct FileState
{
    bool exists = false;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0; // the inode's change time: a file put in place by a rename
    quint64 inode = 0;
    bool operator==(const FileState&) const = default;
};
FileState StateOf(const QString& path);
// The state as one number, for a file whose changes are only compared:
// 0 when it is not there; any change of its state changes the number (but
// for odds of one in 2^63).
quint64 Fingerprint(const FileState& state);

// A folder holds thousands of these, so they are kept small: the medium
// description, which only the filter reads, as UTF-8, and the PAD file's
// state only as its fingerprint.
struct ProgramRow
{
    QString fileName; // as the folder spells it: ADDRBOOK.qmb
    QString version;
    QString shortDescription;
    QByteArray mediumDescription; // UTF-8; found by the filter, not shown in a column
    QString revisionType;         // A, M, U or D as the file holds it
    QDate revisionDate;           // invalid when the file holds none
    QDate released;               // the current release date; invalid when none
    int errors = 0;               // for the publisher, as cfm check reports them
    int warnings = 0;
    bool readable = true;
    // The first error, else the first warning; empty when none. For a file
    // that cannot be read, why not.
    QString firstProblem;
    Readiness diz, pad;
    FileState state;      // the file as it was read
    quint64 padStamp = 0; // the Fingerprint of its PAD file (NAME.xml) as it was read
};

// What every row of one folder shares: the day the checks run on, and the
// author file, which PAD takes the company from and the checks the author
// number.
struct ListContext
{
    QDate today = QDate::currentDate();
    std::optional<qint32> authorLink;
    bool hasAuthor = false;
    // Why PAD cannot be made when there is no author file to read, with %1
    // for the program file's name where it names one; empty when it was read.
    QString authorFailure;
    AuthorRecord author;
    // What every program's PAD file takes from the author file, checked once.
    std::optional<PadAuthorPart> padAuthor;
    QList<CheckIssue> authorIssues; // the author file's own check
    ClassTable classes;             // level 1
};

// Why PAD cannot be made for the program file fileName; empty when it can.
QString AuthorFailureFor(const ListContext& context, const QString& fileName);

// The name the program drop-down lists for the row: its file's, upper-cased.
QString ProgramName(const ProgramRow& row);
// When the file last changed, in local time; invalid when it is not there.
QDateTime ChangedAt(const ProgramRow& row);

// Reads the author file of folder (any letter case) for the rows of its programs.
ListContext ReadListContext(const QString& folder, const QDate& today = QDate::currentDate());

// The PAD files of folder (NAME.xml beside NAME.qmb), found in one pass: by
// the lower-case name each would have, the name the folder spells it with.
using PadFiles = QHash<QString, QString>;
PadFiles PadFilesIn(const QString& folder);
// The PAD file of a program file among them, as a path; empty when it has none.
QString PadFileOf(const QString& programPath, const PadFiles& pads);

// Reads one program description file once: its fields, the publisher's check
// of it, and the FILE_ID.DIZ and PAD exports' verdict, PAD with the details
// of its PAD file at padPath (none when empty).
ProgramRow ReadProgramRow(const QString& path, const ListContext& context,
                          const QString& padPath = QString());

// The program files of folder, by file name in name order whatever the
// letter case; the author file is left out.
QStringList ProgramFilesIn(const QString& folder);

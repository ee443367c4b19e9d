#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class QIODevice;

// Reading and writing whole data files. A file is open only inside one call.

// Cuts decoded file text into lines. A line ends at CR LF, at a lone CR, or
// at a lone LF (files edited with tools that write LF endings still read line
// by line); the line end is not part of the line. A last line without a line
// end is a line; a file that ends with a line end has no empty line after it.
QStringList SplitLines(const QString& text);

struct ReadResult
{
    bool ok = false;
    QStringList lines;
    QString error; // the system's reason when ok is false
};

// Reads a windows-1252 data file into its lines. Only a regular file is read:
// a directory, a named pipe or a device is refused with a reason.
ReadResult ReadDataFile(const QString& path);

// Writes bytes to an open device; on failure gives the device's reason.
bool WriteAllBytes(QIODevice& device, const QByteArray& bytes, QString* error);

// Replaces the file at path with bytes through QSaveFile, so that a failed
// save leaves the old file as it was. An existing file that this process may
// not write, or that has no write permission at all (even for root), is
// refused rather than replaced behind the user's back, and so is anything
// that is not a regular file. A write that fails, a full disk included,
// leaves the old file untouched.
bool SaveDataFile(const QString& path, const QByteArray& bytes, QString* error);

// The message shown when reading or writing fileName failed.
QString ReadFailureMessage(const QString& fileName, const QString& reason);
QString SaveFailureMessage(const QString& fileName, const QString& reason);

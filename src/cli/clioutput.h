#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QString>

// The result of a command as it is written: to standard output, or to the
// file of -o (a QSaveFile, which takes the old file's place only once all
// of it is written). Writes are gathered into blocks; every block written,
// the final flush and the close are checked, and the first failure is kept,
// so that a full disk or a closed pipe is never reported as success.
class OutputSink
{
public:
    explicit OutputSink(QIODevice& device) : device_(device) {}

    // False once anything failed; nothing more is written then.
    bool Write(QByteArrayView bytes);
    // Writes what is gathered and makes sure the device took it: flushes a
    // file and checks the close of a copy of its descriptor, or commits a
    // QSaveFile.
    bool Finish();

    bool Failed() const { return !error_.isEmpty(); }
    QString Error() const { return error_; }

private:
    bool Drain();
    bool Fail(const QString& reason);

    QIODevice& device_;
    QByteArray gathered_;
    QString error_;
};

// The message for a failed output: "cfm: cannot write the output - REASON",
// with its line end.
QString OutputFailureMessage(const QString& reason);

// Writes a command's whole result to the process's standard output and its
// own errors to standard error, checking the output as OutputSink does.
// Gives exitCode, or ExitCode::Unreadable (said on standard error) when the
// output could not be written.
int WriteResult(const QByteArray& out, const QString& err, int exitCode);

// Writes a command's --help to out, checked as OutputSink does: gives
// ExitCode::Done, or ExitCode::Unreadable (said on err) when it could not be
// written.
int WriteHelp(const QString& help, QIODevice& out, QIODevice& err);

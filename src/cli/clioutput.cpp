#include "cli/clioutput.h"

#include "cli/exitcodes.h"

#include <QFile>
#include <QFileDevice>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {
// Large enough that writing a big export costs few system calls, small
// enough to be no memory at all.
constexpr qsizetype kBlockBytes = 64 * 1024;
} // namespace

bool OutputSink::Fail(const QString& reason)
{
    if (error_.isEmpty())
        error_ = reason.isEmpty() ? QString::fromLocal8Bit(std::strerror(EIO)) : reason;
    gathered_.clear();
    return false;
}

bool OutputSink::Drain()
{
    qsizetype written = 0;
    while (written < gathered_.size()) {
        const qint64 n = device_.write(gathered_.constData() + written, gathered_.size() - written);
        if (n <= 0)
            return Fail(device_.errorString());
        written += n;
    }
    gathered_.clear();
    return true;
}

bool OutputSink::Write(QByteArrayView bytes)
{
    if (Failed())
        return false;
    gathered_.append(bytes);
    return gathered_.size() < kBlockBytes || Drain();
}

bool OutputSink::Finish()
{
    if (Failed() || !Drain())
        return false;
    if (auto* save = qobject_cast<QSaveFile*>(&device_)) {
        if (!save->commit())
            return Fail(save->errorString());
        return true;
    }
    if (auto* file = qobject_cast<QFileDevice*>(&device_)) {
        if (!file->flush())
            return Fail(file->errorString());
        // Some file systems (a network share, a stick behind FUSE) report a
        // failed write only when the file is closed; closing a copy of the
        // descriptor asks them without closing the stream itself.
        if (file->handle() >= 0) {
            const int copy = ::dup(file->handle());
            if (copy < 0 || ::close(copy) != 0)
                return Fail(QString::fromLocal8Bit(std::strerror(errno)));
        }
    }
    return true;
}

QString OutputFailureMessage(const QString& reason)
{
    return QStringLiteral("cfm: cannot write the output - %1\n").arg(reason);
}

int WriteHelp(const QString& help, QIODevice& out, QIODevice& err)
{
    OutputSink sink(out);
    if (sink.Write(help.toUtf8()) && sink.Finish())
        return ExitCode::Done;
    err.write(OutputFailureMessage(sink.Error()).toUtf8());
    return ExitCode::Unreadable;
}

int WriteResult(const QByteArray& out, const QString& err, int exitCode)
{
    QFile output;
    QFile errors;
    output.open(STDOUT_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered);
    errors.open(STDERR_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered);
    OutputSink sink(output);
    sink.Write(out);
    const bool written = sink.Finish();
    if (!err.isEmpty())
        errors.write(err.toUtf8());
    if (written)
        return exitCode;
    errors.write(OutputFailureMessage(sink.Error()).toUtf8());
    return ExitCode::Unreadable;
}

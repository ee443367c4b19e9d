#pragma once

#include <QFile>
#include <QSaveFile>
#include <QString>

#include <memory>

class QIODevice;

// The file that -o names. A regular file, or one still to be made, is
// written under a temporary name and takes the old one's place only when
// the whole output is written (OutputSink::Finish commits it); until then,
// and whenever the output fails, the old file stays as it was. A device or
// a named pipe (-o /dev/stdout) is written directly.
class OutputFile
{
public:
    // False, with the system's reason, when the file cannot be written.
    bool Open(const QString& path, QString* error);
    QIODevice& Device();

private:
    std::unique_ptr<QSaveFile> replaced_;
    std::unique_ptr<QFile> direct_;
};

/*
 * Reads a program's PAD file and works out its path beside the program file. A file that is not
 * there counts as a good read of an empty document; read and parse failures leave a reason.
 */
#include "exports/padfile.h"

#include "namevalue/filelookup.h"

#include <QDir>
#include <QFileInfo>

PadFileRead ReadPadFile(const QString& path)
{
    PadFileRead read;
    const BytesResult file = ReadDataBytes(path);
    read.stamp = file.stamp;
    if (file.absent) {
        read.ok = true;
        read.absent = true;
        read.stamp.kind = FileStamp::Kind::Absent;
        return read;
    }
    if (!file.ok) {
        read.error = file.error;
        return read;
    }
    read.ok = PadDocument::Parse(file.bytes, read.document, read.error);
    return read;
}

QString PadFileBeside(const QString& programFile)
{
    const QFileInfo info(programFile);
    // Only the last suffix goes: A.B.qmb looks for A.B.xml.
    const QString wanted = info.completeBaseName() + QStringLiteral(".xml");
    const QString found = FindEntryNoCase(info.absolutePath(), wanted);
    return QDir(info.absolutePath()).filePath(found.isEmpty() ? wanted : found);
}

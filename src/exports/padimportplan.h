#pragma once

#include "namevalue/datafile.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class Messenger;
struct Session;

// PAD files to be taken in, each by its own file name.
struct PadImportSource
{
    QString fileName;
    QByteArray bytes;
};

// The largest PAD file taken in: far more than the longest descriptions
// PAD holds.
inline constexpr qint64 kMaxPadImportBytes = 16 * 1024 * 1024;

// Reads the PAD file at path to be taken in, the way the user's own files
// are read: opened without waiting, only when it is a regular file, and
// refused before a byte is read when it is larger than kMaxPadImportBytes.
// False with the reason otherwise.
bool ReadPadImportSource(const QString& path, PadImportSource& source, QString& error);

// The files an import of PAD files writes, all checked and asked for
// before any is written: NAME.qmb as Update writes it and NAME.xml (the
// PAD file as it was given) for each, and author.qmb from the first
// Company_Info when the folder has no author file or a blank one; an
// author file with a name in it is never replaced.
struct PadImportPlan
{
    QList<PlannedSave> saves;
    QStringList notes;    // "FILE: what was cut or not mapped"
    QStringList programs; // the names of the programs taken in
};

// Makes every check and asks every question (adding or replacing a file)
// through messenger; false, with the reason shown, when a file cannot be
// taken in or a question is answered No. Nothing is written.
bool PlanPadImport(const QList<PadImportSource>& sources, Session& session, Messenger& messenger,
                   PadImportPlan& plan);

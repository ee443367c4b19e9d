#pragma once

#include "classes/classtable.h"
#include "folder/folderlisting.h"
#include "model/authorrecord.h"
#include "model/programrecord.h"
#include "namevalue/datafile.h"

#include <QDir>
#include <QString>

// The state that lives for the whole run and that the three screens share:
// the records, the two progress flags and the class table. One object owns
// it; the screens and the file code get it by reference.
struct Session
{
    // Where the data files live: the directory the program runs in.
    QString directory = QDir::currentPath();

    qint16 ClassLevel = 1;
    // The table knows how many classes it holds: Classes.ClassCount().
    ClassTable Classes;

    // 0 not settled, 1 the last load found no author file, 2 an author file
    // was read or written during this run.
    qint16 AuthorState = 0;
    AuthorRecord Author;
    // The name of the author file as found in the directory (its letter case
    // may differ); author.qmb when there is none yet.
    QString authorFileName = kAuthorFileName;
    // The author file as this run last read or wrote it, so that a save
    // notices another program's change.
    FileStamp authorStamp;

    // 0 no program named, 1 a new name, 2 read from its file.
    qint16 ProgramState = 0;
    ProgramRecord Program;
    // The file that the last load read into the record, in state 2.
    QString programFileRead;
    // That file as it was read or last written.
    FileStamp programStamp;
    // The file the last load found but could not read, in state 1, and why:
    // it was never seen, so replacing it is asked as such.
    QString programFileUnread;
    FileStamp programUnreadStamp;

    // The program names the directory lists, for the program drop-down;
    // read again whenever the folder changes.
    FolderListing programNames;

    QString PathOf(const QString& fileName) const { return QDir(directory).filePath(fileName); }
};

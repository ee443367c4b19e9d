/*
 * Builds the bytes of author and program files in memory and reads files back as raw bytes, so
 * that a test can put a known record on disk and check what a save leaves there. The builders
 * append one NvLine per field to a byte array, in file order, and touch no disk themselves. The
 * largest program file starts from the same head as the plain one, so a change to the head reaches
 * both.
 */
#pragma once

#include "filebytes.h"
#include "testfiles.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

// Data files as a user's directory holds them, built byte by byte.

// A complete author file: the 27 lines in the order the program writes them.
inline QByteArray FullAuthorFile()
{
    QByteArray out;
    out += NvLine("LINK", "  123");
    out += NvLine("UPDATEDATE", "3/5/1996");
    out += NvLine("UPDATEREASON", Pad("New address", 20));
    out += NvLine("FIRSTNAME", Pad("Ann", 20));
    out += NvLine("LASTNAME", Pad("Smith", 20));
    out += NvLine("COMPANY", Pad("Smith Software", 30));
    out += NvLine("ADDRESS1", Pad("12 High Street", 30));
    out += NvLine("ADDRESS2", Pad("", 30));
    out += NvLine("CITY", Pad("Springfield", 20));
    out += NvLine("STATE", "IL");
    out += NvLine("ZIP", Pad("62701", 15));
    out += NvLine("COUNTRY", Pad("USA", 20));
    out += NvLine("COUNTRYCODE", "1");
    out += NvLine("TELEPHONE", Pad("217-555-0100", 20));
    out += NvLine("FAX", Pad("", 20));
    out += NvLine("BBS", Pad("", 20));
    out += NvLine("CIS", Pad("70000,1234", 20));
    out += NvLine("EMAIL", Pad("ann@example.com", 50));
    out += NvLine("URL", Pad("http://www.example.com/", 80));
    // These six follow the 19 lines above, and two more close the file: 19 + 6 + 2 = 27.
    for (const char* flag : {"ASP", "STAR", "ESC", "ORG4", "ORG5", "BESTAPPROVE"})
        out += NvLine(flag, "F");
    out += NvLine("APROVDATE", "1/1/1970");
    out += NvLine("APROVCOMT", Pad("", 20));
    return out;
}

// The 44 single lines of a program description file.
inline QByteArray SampleProgramHead(const QByteArray& program, const QByteArray& shortDesc)
{
    QByteArray out;
    out += NvLine("PLINK", "123");
    out += NvLine("CLASSLEVEL", "1");
    out += NvLine("PROGRAM", Pad(program, 8));
    out += NvLine("MAINTTYPE", "U");
    out += NvLine("MAINTDATE", "9/1/1996");
    out += NvLine("MAINTCOMMENT", Pad("", 20));
    // The width of 20 must agree with the tests, which search a saved file for SHORTDESC padded to
    // 20.
    out += NvLine("SHORTDESC", Pad(shortDesc, 20));
    out += NvLine("MEDDESC", Pad("", 40));
    out += NvLine("VERSION", Pad("1.0", 10));
    out += NvLine("ORIGDATE", "3/5/1995");
    out += NvLine("CURDATE", "9/1/1996");
    // The prefix is the outer loop, so ZIP1 to ZIP6 all come before VEND1.
    for (const char* prefix : {"ZIP", "VEND"}) {
        for (int i = 1; i <= 6; ++i)
            out += NvLine(prefix + QByteArray::number(i), Pad("", 8));
    }
    out += NvLine("SCREEN", Pad("", 8));
    for (int i = 1; i <= 6; ++i)
        out += NvLine("SIZE" + QByteArray::number(i), "0");
    out += NvLine("SSIZE", "0");
    out += NvLine("TEXTENV", Pad("", 15));
    for (const char* env : {"ENVDOS", "ENVWIN", "ENVWIN95", "ENVOS2", "ENVOTHER"})
        out += NvLine(env, "F");
    // The value is four characters wide, three spaces and a zero, unlike the bare 0 of the SIZE
    // lines.
    for (int i = 1; i <= 4; ++i)
        out += NvLine("CLASS" + QByteArray::number(i), "   0");
    out += NvLine("MEMSIZE", "0");
    out += NvLine("HDREQ", "F");
    out += NvLine("HDSIZE", "0");
    return out;
}

// The largest program description file: 954 lines, every section full.
inline QByteArray SampleLargestProgram(const QByteArray& program)
{
    QByteArray out = SampleProgramHead(program, "Largest file");
    for (int i = 1; i <= 10; ++i)
        out += NvLine("FIDDIZ" + QByteArray::number(i), "File-id line " + QByteArray::number(i));
    // Six sections of 150 lines give 900; with the 44 of the head and the 10 FIDDIZ lines that
    // makes 954.
    for (const char* section : {"LONG", "KEYW", "REG", "INST", "VINST", "PERM"}) {
        for (int i = 1; i <= 150; ++i) {
            // A value runs from 58 to 62 characters, so these values alone come to about 54 KB.
            out += NvLine(section + QByteArray::number(i),
                          QByteArray(section) + " line " + QByteArray::number(i) +
                              " of the section, long enough to take a few words");
        }
    }
    return out;
}

// A file that cannot be opened gives the same empty array as an empty file, so a caller has to
// look for expected content to tell them apart.
inline QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

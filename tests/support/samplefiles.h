#pragma once

#include "filebytes.h"

#include <QByteArray>
#include <QByteArrayList>

// A filled-in author file and program description file, for tests that show
// the screens as a user sees them with real data in every control.

inline QByteArray SampleAuthorFile()
{
    return NvLine("LINK", "  417") + NvLine("UPDATEDATE", "3/14/1996") +
           NvLine("UPDATEREASON", Pad("New address", 20)) + NvLine("FIRSTNAME", Pad("Ann", 20)) +
           NvLine("LASTNAME", Pad("Lee", 20)) + NvLine("COMPANY", Pad("Lee Software", 30)) +
           NvLine("ADDRESS1", Pad("12 Harbour Road", 30)) + NvLine("ADDRESS2", Pad("Suite 4", 30)) +
           NvLine("CITY", Pad("Springfield", 20)) + NvLine("STATE", "IL") +
           NvLine("ZIP", Pad("62701", 15)) + NvLine("COUNTRY", Pad("USA", 20)) +
           NvLine("COUNTRYCODE", "U") + NvLine("TELEPHONE", Pad("217 555 0142", 20)) +
           NvLine("FAX", Pad("217 555 0143", 20)) + NvLine("BBS", Pad("217 555 0199", 20)) +
           NvLine("CIS", Pad("71234,567", 20)) +
           NvLine("EMAIL", Pad("ann@lee-software.example", 50)) +
           NvLine("URL", Pad("http://www.lee-software.example/", 80)) + NvLine("ASP", "T") +
           NvLine("STAR", "F") + NvLine("ESC", "T") + NvLine("ORG4", "F") + NvLine("ORG5", "F") +
           NvLine("BESTAPPROVE", "T") + NvLine("APROVDATE", "2/1/1996") +
           NvLine("APROVCOMT", Pad("Best of 1995", 20));
}

// The File_id.Diz lines of the sample program, as the author typed them.
inline QByteArrayList SampleDizLines()
{
    return {"ADDRBOOK 2.1 - address book and dialer", "Keeps names, addresses and phone numbers,",
            "dials through the modem, prints labels", "and lists. ASP member."};
}

// The sample program's other sections, each of five lines like this one.
inline const char* const kSampleSections[] = {"LONG", "KEYW", "REG", "INST", "VINST", "PERM"};
constexpr int kSampleSectionLines = 5;

inline QByteArray SampleSectionLine(const QByteArray& section, int line)
{
    return "Line " + QByteArray::number(line) + " of the " + section +
           " section, as the author typed it.";
}

// The program ADDRBOOK: every single field set, and text in each section.
inline QByteArray SampleProgramFile()
{
    QByteArray b =
        NvLine("PLINK", "417") + NvLine("CLASSLEVEL", "1") + NvLine("PROGRAM", "ADDRBOOK") +
        NvLine("MAINTTYPE", "U") + NvLine("MAINTDATE", "9/1/1996") +
        NvLine("MAINTCOMMENT", Pad("Version 2.1", 20)) +
        NvLine("SHORTDESC", Pad("Address book", 20)) +
        NvLine("MEDDESC", Pad("Address book with phone dialer", 40)) +
        NvLine("VERSION", Pad("2.1", 10)) + NvLine("ORIGDATE", "5/2/1994") +
        NvLine("CURDATE", "8/30/1996") + NvLine("ZIP1", "ADDRB21 ") + NvLine("ZIP2", "ADDRBW21") +
        NvLine("VEND1", "ALL     ") + NvLine("VEND2", "ASP     ") + NvLine("SCREEN", "ADDRSCR ") +
        NvLine("SIZE1", "350") + NvLine("SIZE2", "412.5") + NvLine("SSIZE", "80") +
        NvLine("TEXTENV", Pad("DOS 3.3+", 15)) + NvLine("ENVDOS", "T") + NvLine("ENVWIN", "T") +
        NvLine("CLASS1", " 200") + NvLine("MEMSIZE", "640") + NvLine("HDREQ", "T") +
        NvLine("HDSIZE", "1.5");
    const QByteArrayList diz = SampleDizLines();
    for (qsizetype i = 0; i < diz.size(); ++i)
        b += NvLine("FIDDIZ" + QByteArray::number(i + 1), diz.at(i));
    for (const char* section : kSampleSections) {
        for (int i = 1; i <= kSampleSectionLines; ++i)
            b += NvLine(QByteArray(section) + QByteArray::number(i), SampleSectionLine(section, i));
    }
    return b;
}

// The PAD facts of the sample program that its program file cannot hold,
// every one PAD requires filled: the inside of a PAD file's root element,
// for a test to wrap with whatever declaration or extra elements it needs.
inline QByteArray SamplePadDetailsElements()
{
    return "<Program_Info>"
           "<Program_Name>Address Book</Program_Name><Program_Type>Shareware</Program_Type>"
           "<Program_Install_Support>Install Only</Program_Install_Support>"
           "<Program_Language>English</Program_Language>"
           "<Expire_Info><Has_Expire_Info>N</Has_Expire_Info></Expire_Info></Program_Info>"
           "<Web_Info><Application_URLs>"
           "<Application_Info_URL>http://lee.example/a.html</Application_Info_URL>"
           "<Application_Screenshot_URL>http://lee.example/a.png</Application_Screenshot_URL>"
           "<Application_Icon_URL>http://lee.example/a.gif</Application_Icon_URL>"
           "<Application_XML_File_URL>http://lee.example/a.xml</Application_XML_File_URL>"
           "</Application_URLs><Download_URLs>"
           "<Primary_Download_URL>http://lee.example/addrbk21.zip</Primary_Download_URL>"
           "</Download_URLs></Web_Info>";
}

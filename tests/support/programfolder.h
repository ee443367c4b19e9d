#pragma once

#include "filebytes.h"
#include "samplefiles.h"
#include "testfiles.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

// A folder of programs in every state the list of all programs tells apart:
// ADDRBOOK, filled in, ready for FILE_ID.DIZ but with too many keywords
// for PAD; NOTEPAD, ready for both; bad.qmb (lower case), with its short
// description missing and a File_id.Diz line too long; GONE.qmb, a link to a
// file that is not there, which cannot be read. The author file is Ann Lee's.

// The program bad: the sample with no short description, a 47-character
// first File_id.Diz line, an Add revision and no release dates.
inline QByteArray BadProgramFile()
{
    QByteArray b = SampleProgramFile();
    b.replace(NvLine("PROGRAM", "ADDRBOOK"), NvLine("PROGRAM", "BAD     "));
    b.replace(NvLine("SHORTDESC", Pad("Address book", 20)), NvLine("SHORTDESC", Pad("", 20)));
    b.replace(NvLine("MEDDESC", Pad("Address book with phone dialer", 40)),
              NvLine("MEDDESC", Pad("Labels printed in columns", 40)));
    b.replace(NvLine("MAINTTYPE", "U"), NvLine("MAINTTYPE", "A"));
    b.replace(NvLine("MAINTDATE", "9/1/1996"), NvLine("MAINTDATE", "2/29/1996"));
    b.replace(NvLine("ORIGDATE", "5/2/1994"), NvLine("ORIGDATE", "1/1/1970"));
    b.replace(NvLine("CURDATE", "8/30/1996"), NvLine("CURDATE", "1/1/1970"));
    b.replace(NvLine("VERSION", Pad("2.1", 10)), NvLine("VERSION", Pad("0.9b", 10)));
    b.replace(NvLine("FIDDIZ1", "ADDRBOOK 2.1 - address book and dialer"),
              NvLine("FIDDIZ1", QByteArray(47, 'x')));
    return b;
}

// The program NOTEPAD: the sample under another name with two keyword
// lines, short enough for PAD, and its PAD Details in notepad.xml (lower
// case), so that both its exports are ready.
inline QByteArray ReadyProgramFile()
{
    QByteArray b = SampleProgramFile();
    b.replace(NvLine("PROGRAM", "ADDRBOOK"), NvLine("PROGRAM", "NOTEPAD "));
    b.replace(NvLine("SHORTDESC", Pad("Address book", 20)), NvLine("SHORTDESC", Pad("Notes", 20)));
    b.replace(NvLine("MEDDESC", Pad("Address book with phone dialer", 40)),
              NvLine("MEDDESC", Pad("Notes that stay on the desktop", 40)));
    b.replace(NvLine("VERSION", Pad("2.1", 10)), NvLine("VERSION", Pad("1.0", 10)));
    b.replace(NvLine("FIDDIZ1", "ADDRBOOK 2.1 - address book and dialer"),
              NvLine("FIDDIZ1", "NOTEPAD 1.0 - notes that stay"));
    for (int i = 3; i <= 5; ++i) {
        const QByteArray line = QByteArray::number(i);
        b.replace(
            NvLine("KEYW" + line, "Line " + line + " of the KEYW section, as the author typed it."),
            QByteArray());
    }
    return b;
}

// NOTEPAD's PAD Details, the facts PAD needs that a program file has no
// field for.
inline QByteArray ReadyPadDetails()
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<XML_DIZ_INFO>\n"
           "  <Program_Info>\n"
           "    <Program_Type>Shareware</Program_Type>\n"
           "    <Program_Install_Support>Install and Uninstall</Program_Install_Support>\n"
           "    <Program_Language>English</Program_Language>\n"
           "    <Expire_Info>\n"
           "      <Has_Expire_Info>N</Has_Expire_Info>\n"
           "    </Expire_Info>\n"
           "  </Program_Info>\n"
           "  <Web_Info>\n"
           "    <Application_URLs>\n"
           "      <Application_Info_URL>http://lee.example/notepad.html</Application_Info_URL>\n"
           "      "
           "<Application_Screenshot_URL>http://lee.example/shot.png</Application_Screenshot_URL>\n"
           "      <Application_Icon_URL>http://lee.example/icon.gif</Application_Icon_URL>\n"
           "      "
           "<Application_XML_File_URL>http://lee.example/notepad.xml</Application_XML_File_URL>\n"
           "    </Application_URLs>\n"
           "    <Download_URLs>\n"
           "      <Primary_Download_URL>http://lee.example/addrb21.zip</Primary_Download_URL>\n"
           "    </Download_URLs>\n"
           "  </Web_Info>\n"
           "</XML_DIZ_INFO>\n";
}

struct ProgramFolder
{
    QTemporaryDir dir;

    ProgramFolder()
    {
        WriteRaw(Path(QStringLiteral("author.qmb")), SampleAuthorFile());
        WriteRaw(Path(QStringLiteral("ADDRBOOK.qmb")), SampleProgramFile());
        WriteRaw(Path(QStringLiteral("bad.qmb")), BadProgramFile());
        WriteRaw(Path(QStringLiteral("NOTEPAD.qmb")), ReadyProgramFile());
        WriteRaw(Path(QStringLiteral("notepad.xml")), ReadyPadDetails());
        QFile::link(Path(QStringLiteral("missing-target")), Path(QStringLiteral("GONE.qmb")));
    }

    QString Path(const QString& name) const { return QDir(dir.path()).filePath(name); }
};

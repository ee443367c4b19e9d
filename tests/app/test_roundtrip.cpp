#include "app/appcontroller.h"
#include "app/menuwindow.h"
#include "appfixture.h"
#include "authorscreen/authorwindow.h"
#include "child.h"
#include "filebytes.h"
#include "model/fields.h"
#include "programscreen/programwindow.h"
#include "samplefiles.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// A program file with every one of the 44 single lines, in file order, and
// lines in every section: the longest line a section takes, an empty line
// between paragraphs, and all ten File_id.Diz lines. The revision fields hold
// what a load sets (a new revision "U", no date, no reason), so that Update
// writes back exactly these bytes.
QByteArray FullProgramFile()
{
    QByteArray b = NvLine("PLINK", "417") + NvLine("CLASSLEVEL", "1") +
                   NvLine("PROGRAM", "ADDRBOOK") + NvLine("MAINTTYPE", "U") +
                   NvLine("MAINTDATE", "1/1/1970") + NvLine("MAINTCOMMENT", Pad("", 20)) +
                   NvLine("SHORTDESC", Pad("Address book", 20)) +
                   NvLine("MEDDESC", Pad("Address book with phone dialer", 40)) +
                   NvLine("VERSION", Pad("2.1", 10)) + NvLine("ORIGDATE", "5/2/1994") +
                   NvLine("CURDATE", "12/30/1996");
    const QByteArray zips[] = {"ADDRB21 ", "ADDRBW21", "ADDRDOC ",
                               "A       ", "Z2345678", "LAST    "};
    for (int i = 0; i < 6; ++i)
        b += NvLine("ZIP" + QByteArray::number(i + 1), zips[i]);
    const QByteArray vendors[] = {"ALL     ", "ASP     ", "NONE    ",
                                  "V4      ", "V5      ", "V6      "};
    for (int i = 0; i < 6; ++i)
        b += NvLine("VEND" + QByteArray::number(i + 1), vendors[i]);
    b += NvLine("SCREEN", "ADDRSCR ");
    const QByteArray sizes[] = {"350", "412.5", "0", "1024", "0.25", "99999", "80"};
    const char* sizeNames[] = {"SIZE1", "SIZE2", "SIZE3", "SIZE4", "SIZE5", "SIZE6", "SSIZE"};
    for (int i = 0; i < 7; ++i)
        b += NvLine(sizeNames[i], sizes[i]);
    b += NvLine("TEXTENV", Pad("DOS 3.3+", 15)) + NvLine("ENVDOS", "T") + NvLine("ENVWIN", "T") +
         NvLine("ENVWIN95", "F") + NvLine("ENVOS2", "T") + NvLine("ENVOTHER", "F") +
         NvLine("CLASS1", " 200") + NvLine("CLASS2", "   0") + NvLine("CLASS3", " 200") +
         NvLine("CLASS4", "   0") + NvLine("MEMSIZE", "640") + NvLine("HDREQ", "T") +
         NvLine("HDSIZE", "1.5");
    for (int i = 1; i <= 10; ++i)
        b += NvLine("FIDDIZ" + QByteArray::number(i),
                    i == 1 ? QByteArray(45, 'D') : "File_id line " + QByteArray::number(i));
    const char* sections[] = {"LONG", "KEYW", "REG", "INST", "VINST", "PERM"};
    for (const char* section : sections) {
        const QByteArray name(section);
        b += NvLine(name + "1", "The first paragraph of " + name + ", one line.") +
             NvLine(name + "2", "") + NvLine(name + "3", QByteArray(70, 'x')) +
             NvLine(name + "4", "The last line, \xe9\xfc\xdf in the file's code page.");
    }
    return b;
}

} // namespace

// Whole files taken through the real windows, as a user who opens a file
// and presses Update without touching anything: loaded, shown in every
// control, read back from the controls and saved. Not one byte may change.
class TestRoundTrip : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void authorFileComesBackByteForByte()
    {
        AppFixture app;
        const QByteArray original = SampleAuthorFile();
        app.WriteFile(QStringLiteral("author.qmb"), original);
        QVERIFY(app.Start());
        QTest::mouseClick(app.controller->Menu()->AuthorButton(), Qt::LeftButton);
        QTRY_VERIFY(app.controller->Author()->isVisible());
        // What is on disk now is no longer what was read, so only a save of
        // the screen can bring the original bytes back; the program asks
        // before it replaces a file that changed, and is told Yes.
        app.WriteFile(QStringLiteral("author.qmb"), "stale");
        app.messenger.answers = {true};
        QTest::mouseClick(app.controller->Author()->UpdateButton(), Qt::LeftButton);
        QTRY_VERIFY(app.controller->Menu()->isVisible());
        QCOMPARE(app.messenger.messages, QStringList());
        QCOMPARE(app.ReadFile(QStringLiteral("author.qmb")), original);
    }

    void programFileComesBackByteForByte()
    {
        AppFixture app;
        app.WriteFile(QStringLiteral("author.qmb"), SampleAuthorFile());
        const QByteArray original = FullProgramFile();
        app.WriteFile(QStringLiteral("ADDRBOOK.qmb"), original);
        QVERIFY(app.Start());
        QTest::mouseClick(app.controller->Menu()->ProgramButton(), Qt::LeftButton);
        ProgramWindow* program = app.controller->Program();
        QTRY_VERIFY(program->isVisible());
        program->ProgramBox()->setEditText(QStringLiteral("ADDRBOOK"));
        QTest::mouseClick(program->GetProgramButton(), Qt::LeftButton);
        QTRY_VERIFY(program->isVisible());
        QCOMPARE(Child<QLineEdit>(program, Facts(ProgramField::SHORTDESC).control)->text(),
                 QStringLiteral("Address book"));
        app.WriteFile(QStringLiteral("ADDRBOOK.qmb"), "stale");
        app.messenger.answers = {true};
        QTest::mouseClick(program->UpdateButton(), Qt::LeftButton);
        QTRY_VERIFY(app.controller->Menu()->isVisible());
        QCOMPARE(app.messenger.messages, QStringList());
        QCOMPARE(app.ReadFile(QStringLiteral("ADDRBOOK.qmb")), original);
    }
};

QTEST_MAIN(TestRoundTrip)
#include "test_roundtrip.moc"

#include "app/menuwindow.h"
#include "programfile/programrecord.h"
#include "programscreen/programcontrols.h"
#include "programscreen/programwindow.h"
#include "widgets/limitedtextedit.h"
#include "widgets/linespellmarker.h"
#include "widgets/spellhighlighter.h"

#include "recordingmessenger.h"
#include "spellingfixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QTextBlock>
#include <QtTest>

// The dictionary choice on the menu, and spelling in the program screen's
// boxes of free text.
class TestSpellingMenu : public QObject
{
    Q_OBJECT
    SpellingFixture fixture;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(fixture.AddEnglish());
        QVERIFY(fixture.AddLatin1());
    }

    void theMenuOffersTheInstalledDictionaries()
    {
        SpellingService spelling(fixture.Places());
        spelling.Start();
        MenuWindow menu;
        menu.ShowDictionaries(spelling);
        auto* choice = menu.findChild<QComboBox*>(QStringLiteral("cfm1Dictionary"));
        QVERIFY(choice && choice->isEnabled());
        QStringList items;
        for (int i = 0; i < choice->count(); ++i)
            items.append(choice->itemText(i));
        QCOMPARE(items, QStringList({QStringLiteral("Off"),
                                     QStringLiteral("English (United States) - en_US"),
                                     QStringLiteral("latin1")}));
        QCOMPARE(choice->currentText(), QStringLiteral("English (United States) - en_US"));
        QVERIFY(choice->toolTip().isEmpty());
        Q_EMIT choice->activated(2);
        QCOMPARE(spelling.Current(), QStringLiteral("latin1"));
        SpellingService nextRun(fixture.Places());
        nextRun.Start();
        QCOMPARE(nextRun.Current(), QStringLiteral("latin1"));
        Q_EMIT choice->activated(0);
        QVERIFY(!spelling.IsOn());
    }

    void withNoDictionaryTheMenuSaysSoInATooltip()
    {
        SpellingService spelling(fixture.NoDictionaries());
        spelling.Start();
        MenuWindow menu;
        menu.ShowDictionaries(spelling);
        menu.show();
        auto* choice = menu.findChild<QComboBox*>(QStringLiteral("cfm1Dictionary"));
        QVERIFY(!choice->isEnabled());
        QCOMPARE(choice->currentText(), QStringLiteral("Off"));
        QVERIFY2(choice->toolTip().contains(QStringLiteral("no dictionary is installed")),
                 qPrintable(choice->toolTip()));
        QCOMPARE(choice->accessibleDescription(), choice->toolTip());
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<QMessageBox*>(w) || !w->isVisible());
    }

    void theProgramScreenMarksItsFreeText()
    {
        SpellingService spelling(fixture.Places());
        spelling.Start();
        QVERIFY(spelling.Choose(QStringLiteral("en_US")));
        RecordingMessenger messenger;
        ProgramWindow window;
        window.AttachSpelling(spelling, messenger);
        // Every section box and the three one-line boxes of free text.
        for (const ProgramSectionField& section : ProgramSections()) {
            auto* box = window.findChild<LimitedTextEdit*>(section.control);
            QVERIFY(box->findChild<SpellHighlighter*>());
            box->SetTextWhole(QStringLiteral("A recieve"));
            box->findChild<SpellHighlighter*>()->CheckNow();
            const auto formats = box->document()->firstBlock().layout()->formats();
            QCOMPARE(formats.size(), 1);
            QCOMPARE(formats.first().start, 2);
        }
        for (const QString& name : {ProgramControls::RevReason, QStringLiteral("cfm3PShtDesc"),
                                    QStringLiteral("cfm3PMedDesc")}) {
            auto* box = window.findChild<QLineEdit*>(name);
            QVERIFY2(box, qPrintable(name));
            auto* marker = box->findChild<LineSpellMarker*>();
            QVERIFY2(marker, qPrintable(name));
            box->setText(QStringLiteral("A recieve"));
            marker->CheckNow();
            QCOMPARE(marker->Marked().size(), 1);
        }
        // A box of names keeps no spelling.
        QVERIFY(!window.findChild<QLineEdit*>(QStringLiteral("cfm3PVer"))
                     ->findChild<LineSpellMarker*>());
    }
};

QTEST_MAIN(TestSpellingMenu)
#include "test_spellingmenu.moc"

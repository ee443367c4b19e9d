/*
 * Checks the program screen as a window on its own, with no controller connected: which controls
 * it has and where they stand, how typing and pasting are limited, and what Format does to a text.
 * init() makes a new ProgramWindow for each test and cleanup() deletes it, so no text or tab
 * choice carries over. Many tests are tables, with one slot listing the rows and another fetching
 * them one at a time. Controls are found by objectName and labels by their text. Positions are
 * read with WindowRect(), after ShowWindow() has put the window up and its layouts have run.
 */
#include "child.h"
#include "classes/classtable.h"
#include "model/programcontrols.h"
#include "model/sharednames.h"
#include "programscreen/programwindow.h"
#include "teststrings.h"
#include "widgets/fonts.h"
#include "widgets/limitedtextedit.h"

#include "widgets/limitedlineedit.h"
#include "widgets/mnemonic.h"
#include <QAbstractButton>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// In the order of the tab bar, so that a position here is also a tab index: File_id.Diz is 2 and
// Permissions is 8.
const QStringList kTabs = {u"General"_s,      u"Zips/Screen"_s,  u"File_id.Diz"_s,
                           u"Long Desc."_s,   u"Keywords"_s,     u"Registration"_s,
                           u"Installation"_s, u"Vendor Insts"_s, u"Permissions"_s};

// One box for each tab from File_id.Diz to Permissions. The Format tests fill them all to see that
// a button changes its own box and leaves the other six alone.
const QStringList kTextBoxes = {
    Facts(ProgramField::FIDDIZ).control, Facts(ProgramField::LONG).control,
    Facts(ProgramField::KEYW).control,   Facts(ProgramField::REG).control,
    Facts(ProgramField::INST).control,   Facts(ProgramField::VINST).control,
    Facts(ProgramField::PERM).control};

// A box that takes any length.
constexpr int kNoLimit = 0;

// Paragraphs of one short word each, separated by one blank line: text that
// Format leaves as it is, in 2 * n - 1 lines.
QString ShortParagraphs(int n)
{
    QStringList words;
    for (int i = 1; i <= n; ++i)
        words.append(u"Word%1"_s.arg(i));
    // The separator goes between the words only, none after the last. For n = 200 that gives 200
    // lines with a word and 199 blank ones, the 399 that formatKeepsEveryLine() expects.
    return words.join(u"\r\n\r\n"_s);
}

} // namespace

// QtTest does not run a slot ending in _data() as a test; it calls it to fill the table for the
// slot of the same name without the ending. The two names therefore have to change together.
class TestProgramWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProgramWindow> window;

    // Inside the class this hides the free function of the same name, which is why the call below
    // needs its "::". Without a type it gives a plain QWidget, enough for size and position.
    template <typename W = QWidget> W* Child(const QString& name) const
    {
        return ::Child<W>(window.get(), name);
    }

    QTabWidget* Tabs() const { return Child<QTabWidget>(ProgramControls::Tabs); }

    // A label found by its text; "#2" after the text picks a later one.
    QLabel* Label(const QString& key) const
    {
        // For "Size(k)#2" hash is 7, text is "Size(k)" and wanted is 2. Without a "#" the first
        // label of that text is meant, and a "#" at the very start is taken as part of the text.
        const qsizetype hash = key.lastIndexOf(u'#');
        const QString text = hash > 0 ? key.left(hash) : key;
        const int wanted = hash > 0 ? key.mid(hash + 1).toInt() : 1;
        int seen = 0;
        for (QLabel* label : window->findChildren<QLabel*>()) {
            // seen goes up only when the text matches, because && does not reach ++seen otherwise.
            // The mnemonic mark is left out of the comparison, so a caption can get another
            // shortcut letter without a change to the tables.
            if (WithoutMnemonic(label->text()) == text && ++seen == wanted)
                return label;
        }
        // qFatal() ends the whole test program, so nothing has to be returned after it. A caption
        // mistyped in one of the tables ends up here.
        qFatal("no label \"%s\" in cfm3", qPrintable(key));
    }

    // A control by objectName, or a label by its text after "=".
    QWidget* Widget(const QString& key) const
    {
        // The "=" keeps the two kinds of key apart: "=Name" is the label reading Name, "cmdLDFmt"
        // the button of that objectName. Only the sign is dropped, so "=Size(k)#2" reaches Label()
        // with its number.
        return key.startsWith(u'=') ? Label(key.mid(1)) : Child<QWidget>(key);
    }

    // The caption of the tab that holds w, or "" above and below the tabs.
    QString TabOf(const QWidget* w) const
    {
        for (int i = 0; i < Tabs()->count(); ++i) {
            // isAncestorOf() looks through all levels of parents, so it does not matter how deep
            // in the page w is nested.
            if (Tabs()->widget(i)->isAncestorOf(w))
                return Tabs()->tabText(i);
        }
        // A null QString compares equal to an empty one, so this matches both "" and QString() in
        // the tables.
        return QString();
    }

    // Brings the tab that holds w to the front and lets every layout settle.
    void Reveal(const QWidget* w) const
    {
        // A widget outside the tabs is found on no page, and the tab in front then stays as it is.
        for (int i = 0; i < Tabs()->count(); ++i) {
            if (Tabs()->widget(i)->isAncestorOf(w))
                Tabs()->setCurrentIndex(i);
        }
        // Layouts are redone through posted events. Sending these now makes the sizes and
        // positions read next the settled ones; otherwise a page just brought forward could still
        // report its old geometry.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }

    QRect WindowRect(QWidget* w) const
    {
        // Positions are mapped to the window so that widgets with different parents can be
        // compared. As a side effect the tab that holds w stays in front.
        Reveal(w);
        return QRect(w->mapTo(window.get(), QPoint(0, 0)), w->size());
    }

    bool ShowWindow()
    {
        window->show();
        // Showing a window takes effect only some time after show(), so this waits for it. It
        // gives false when the wait runs out, which the callers turn into a failure with QVERIFY.
        return QTest::qWaitForWindowExposed(window.get());
    }

    // Types into a box: "\n" is Return, "\v" is Shift+Return, anything else
    // the key of that character.
    static void TypeInto(QWidget* box, const QString& keys)
    {
        // The keys have to be Latin-1 characters: toLatin1() gives 0 for any other, and no such
        // character would be typed.
        for (QChar c : keys) {
            if (c == u'\n')
                QTest::keyClick(box, Qt::Key_Return);
            else if (c == u'\v')
                QTest::keyClick(box, Qt::Key_Return, Qt::ShiftModifier);
            else
                QTest::keyClick(box, c.toLatin1());
        }
    }

private Q_SLOTS:
    void init() { window = std::make_unique<ProgramWindow>(); }
    void cleanup() { window.reset(); }

    void isATopLevelWindowNamedCfm3()
    {
        QVERIFY(window->isWindow());
        QCOMPARE(window->objectName(), ProgramControls::Window);
        QCOMPARE(window->windowTitle(), u"cfm3"_s);
        // These are lower bounds, since the size needed varies with the fonts. The window must
        // also be no smaller than its own layout asks for, or its contents would be squeezed.
        QVERIFY(window->width() >= 520);
        QVERIFY(window->height() >= 433);
        QVERIFY(window->width() >= window->minimumSizeHint().width());
        QVERIFY(window->height() >= window->minimumSizeHint().height());
    }

    void controlHasItsKindLimitAndPlace_data()
    {
        // QFETCH reads the columns back by name and type, so both must agree with the slot that
        // uses the table.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<QString>("tab");
        QTest::addColumn<bool>("editable");

        // maxLength is compared for "line" and "box" only, and editable for "line" only. The other
        // kinds pass 0 and leave editable at its default.
        auto row = [](const QString& name, const char* kind, int maxLength, const char* tab,
                      bool editable = true) {
            QTest::newRow(qPrintable(name)) << name << S(kind) << maxLength << S(tab) << editable;
        };
        // The two read-only boxes. AuthName has its typing limit of 40 all the same, and the table
        // checks it.
        row(ProgramControls::AuthNumber, "line", kNoLimit, "", false);
        row(ProgramControls::AuthName, "line", 40, "", false);
        row(ProgramControls::Prog, "combo", 0, "");
        for (const QString& r : {ProgramControls::RevAdd, ProgramControls::RevMaint,
                                 ProgramControls::RevUpdate, ProgramControls::RevDelete})
            row(r, "radio", 0, "");
        row(ProgramControls::RevDate, "line", 10, "");
        row(ProgramControls::RevReason, "line", 20, "");

        row(Facts(ProgramField::SHORTDESC).control, "line", 20, "General");
        row(Facts(ProgramField::MEDDESC).control, "line", 40, "General");
        row(Facts(ProgramField::VERSION).control, "line", 10, "General");
        row(Facts(ProgramField::ORIGDATE).control, "line", 10, "General");
        row(Facts(ProgramField::CURDATE).control, "line", 10, "General");
        row(Facts(ProgramField::TEXTENV).control, "line", 15, "General");
        for (const QString& e :
             {Facts(ProgramField::ENVDOS).control, Facts(ProgramField::ENVWIN).control,
              Facts(ProgramField::ENVWIN95).control, Facts(ProgramField::ENVOS2).control,
              Facts(ProgramField::ENVOTHER).control})
            row(e, "check", 0, "General");
        row(Facts(ProgramField::MEMSIZE).control, "line", kNoLimit, "General");
        row(ProgramControls::HDReq, "check", 0, "General");
        row(Facts(ProgramField::HDSIZE).control, "line", kNoLimit, "General");
        for (int i = 1; i <= 4; ++i)
            row(u"cfm3Class%1"_s.arg(i), "list", 0, "General");

        // Three boxes for each of six files, 18 in all.
        for (int i = 1; i <= 6; ++i) {
            row(u"cfm3PZip%1"_s.arg(i), "line", 8, "Zips/Screen");
            row(u"cfm3PVend%1"_s.arg(i), "line", 8, "Zips/Screen");
            row(u"cfm3PSize%1"_s.arg(i), "line", 10, "Zips/Screen");
        }
        row(Facts(ProgramField::SCREEN).control, "line", 8, "Zips/Screen");
        row(Facts(ProgramField::SSIZE).control, "line", 10, "Zips/Screen");

        // The label on this tab speaks of 10 lines of 45 characters. With two characters for the
        // break after each line that is 450 + 20 = 470, which fits within the 500.
        row(Facts(ProgramField::FIDDIZ).control, "box", 500, "File_id.Diz");
        row(Facts(ProgramField::LONG).control, "box", 5000, "Long Desc.");
        row(Facts(ProgramField::KEYW).control, "box", 5000, "Keywords");
        row(Facts(ProgramField::REG).control, "box", 5000, "Registration");
        row(Facts(ProgramField::INST).control, "box", 5000, "Installation");
        row(Facts(ProgramField::VINST).control, "box", 5000, "Vendor Insts");
        row(Facts(ProgramField::PERM).control, "box", 5000, "Permissions");
    }

    void controlHasItsKindLimitAndPlace()
    {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(int, maxLength);
        QFETCH(QString, tab);
        QFETCH(bool, editable);

        QWidget* w = Child<QWidget>(name);
        QCOMPARE(TabOf(w), tab);
        // Shown-only boxes stay enabled and read-only, so they can be copied.
        QVERIFY(w->isEnabled());
        if (kind == u"line"_s) {
            // qobject_cast gives null for a widget of another class, so the check after it proves
            // the kind before the pointer is used.
            auto* edit = qobject_cast<LimitedLineEdit*>(w);
            QVERIFY(edit);
            // The limit is for typing only: Qt's own maximum would cut the
            // program's text too.
            QCOMPARE(edit->MaxTyped(), maxLength);
            // 32767 is the maximum a QLineEdit has when none is set.
            QCOMPARE(edit->maxLength(), 32767);
            QCOMPARE(!edit->isReadOnly(), editable);
        } else if (kind == u"box"_s) {
            auto* box = qobject_cast<LimitedTextEdit*>(w);
            QVERIFY(box);
            QCOMPARE(box->MaxTyped(), maxLength);
            QCOMPARE(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        } else if (kind == u"check"_s) {
            auto* check = qobject_cast<QCheckBox*>(w);
            QVERIFY(check);
            // The captions of check boxes and radio buttons are labels of their own, which
            // labelHasItsTextPlaceAndControl() looks at.
            QVERIFY(check->text().isEmpty());
        } else if (kind == u"radio"_s) {
            auto* radio = qobject_cast<QRadioButton*>(w);
            QVERIFY(radio);
            QVERIFY(radio->text().isEmpty());
        } else if (kind == u"combo"_s) {
            auto* combo = qobject_cast<QComboBox*>(w);
            QVERIFY(combo);
            QVERIFY(combo->isEditable());
            // By default QComboBox adds a text entered with Return to its list and completes what
            // is typed. Both have to be off; programNameTypedIsNotAddedOrCompleted() tries the
            // same with keys.
            QCOMPARE(combo->insertPolicy(), QComboBox::NoInsert);
            QVERIFY(!combo->completer());
        } else if (kind == u"list"_s) {
            auto* list = qobject_cast<QComboBox*>(w);
            QVERIFY(list);
            QVERIFY(!list->isEditable());
        } else {
            // Without this a kind misspelt in the table would match no branch and the row would
            // pass unchecked.
            QFAIL("unknown kind in the table");
        }
    }

    void buttonHasItsCaptionAndPlace_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("tab");
        // Button and tab. All seven have the caption "Format", so only the objectName tells them
        // apart.
        const char* format[][2] = {{"cmdFIDFmt", "File_id.Diz"},  {"cmdLDFmt", "Long Desc."},
                                   {"cmdKWFmt", "Keywords"},      {"cmdRegFmt", "Registration"},
                                   {"cmdInsFmt", "Installation"}, {"cmdVIFmt", "Vendor Insts"},
                                   {"cmdPerFmt", "Permissions"}};
        for (const auto& f : format)
            QTest::newRow(f[0]) << S(f[0]) << u"Format"_s << S(f[1]);
        QTest::newRow("cmdGetProgram") << "cmdGetProgram" << u"Get Program"_s << QString();
        QTest::newRow("cmdDiscardExit")
            << "cmdDiscardExit" << u"Discard Edits and Exit"_s << QString();
        QTest::newRow("cmdDiscard") << "cmdDiscard" << u"Discard Edits"_s << QString();
        QTest::newRow("cmdProgUpdate") << "cmdProgUpdate" << u"Update"_s << QString();
    }

    void buttonHasItsCaptionAndPlace()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, tab);
        auto* button = Child<QPushButton>(name);
        QCOMPARE(WithoutMnemonic(button->text()), caption);
        QCOMPARE(TabOf(button), tab);
    }

    // The screen's values are read and written by objectName, so exactly the
    // data controls carry such names, each name once.
    void onlyTheDataControlsCarryValueNames()
    {
        // 54 names in the end: the 25 listed here, 18 for the six files, four class lists and
        // seven text boxes.
        QSet<QString> expected = {ProgramControls::AuthNumber,
                                  ProgramControls::AuthName,
                                  ProgramControls::Prog,
                                  ProgramControls::RevAdd,
                                  ProgramControls::RevMaint,
                                  ProgramControls::RevUpdate,
                                  ProgramControls::RevDelete,
                                  ProgramControls::RevDate,
                                  ProgramControls::RevReason,
                                  Facts(ProgramField::SHORTDESC).control,
                                  Facts(ProgramField::MEDDESC).control,
                                  Facts(ProgramField::VERSION).control,
                                  Facts(ProgramField::ORIGDATE).control,
                                  Facts(ProgramField::CURDATE).control,
                                  Facts(ProgramField::TEXTENV).control,
                                  Facts(ProgramField::ENVDOS).control,
                                  Facts(ProgramField::ENVWIN).control,
                                  Facts(ProgramField::ENVWIN95).control,
                                  Facts(ProgramField::ENVOS2).control,
                                  Facts(ProgramField::ENVOTHER).control,
                                  Facts(ProgramField::MEMSIZE).control,
                                  ProgramControls::HDReq,
                                  Facts(ProgramField::HDSIZE).control,
                                  Facts(ProgramField::SCREEN).control,
                                  Facts(ProgramField::SSIZE).control};
        for (int i = 1; i <= 6; ++i) {
            expected << u"cfm3PZip%1"_s.arg(i) << u"cfm3PVend%1"_s.arg(i)
                     << u"cfm3PSize%1"_s.arg(i);
        }
        for (int i = 1; i <= 4; ++i)
            expected << u"cfm3Class%1"_s.arg(i);
        for (const QString& box : kTextBoxes)
            expected << box;

        // A list and not a set, because it has to keep a name that occurs twice until the sizes
        // are compared.
        QStringList found;
        for (QLineEdit* edit : window->findChildren<QLineEdit*>())
            found << edit->objectName();
        for (QPlainTextEdit* box : window->findChildren<QPlainTextEdit*>())
            found << box->objectName();
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
            // A push button is not checkable unless it is made so, which leaves the check boxes
            // and radio buttons here.
            if (button->isCheckable())
                found << button->objectName();
        }
        for (QComboBox* combo : window->findChildren<QComboBox*>())
            found << combo->objectName();
        // Some widgets are made by Qt inside others, such as the line edit of an editable combo
        // box. Those without a name hold no value of the screen by name and drop out.
        found.removeAll(QString());
        QSet<QString> unique(found.begin(), found.end());
        // With two boxes both named "cfm3PZip1", found would be one longer than unique. Comparing
        // the sets alone would not show it.
        QCOMPARE(found.size(), unique.size());
        QCOMPARE(unique, expected);

        // No label or other object shares a name with another.
        QStringList all;
        // Names starting with "qt_" are Qt's own and do repeat: every scrolling text box has a
        // "qt_scrollarea_viewport", for example.
        for (QObject* o : window->findChildren<QObject*>()) {
            if (!o->objectName().isEmpty() && !o->objectName().startsWith(u"qt_"_s))
                all << o->objectName();
        }
        QCOMPARE(QSet<QString>(all.begin(), all.end()).size(), all.size());
    }

    void labelHasItsTextPlaceAndControl_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("buddy");
        auto row = [](const char* text, const char* tab, const QString& buddy) {
            QTest::newRow(text) << S(text) << S(tab) << buddy;
        };
        row("QMB Zorizurov, Inc.  Program File Maintenance", "", "");
        row("Author Number", "", ProgramControls::AuthNumber);
        row("Name", "", ProgramControls::AuthName);
        row("Program", "", ProgramControls::Prog);
        // The heading of a group has the same buddy as the caption of its first button: "Type of
        // Revision" and "Add:" both lead to RevAdd. "Environment" and "DOS" do the same further
        // down.
        row("Type of Revision", "", ProgramControls::RevAdd);
        row("Add:", "", ProgramControls::RevAdd);
        row("Maintain:", "", ProgramControls::RevMaint);
        row("Update:", "", ProgramControls::RevUpdate);
        row("Delete:", "", ProgramControls::RevDelete);
        row("\"DropDown\" for Programs", "", "");
        row("Revision Date", "", ProgramControls::RevDate);
        row("Revision Reason:", "", ProgramControls::RevReason);

        row("Short Description", "General", Facts(ProgramField::SHORTDESC).control);
        row("Medium Description", "General", Facts(ProgramField::MEDDESC).control);
        row("Program Version", "General", Facts(ProgramField::VERSION).control);
        row("Orig. Release Date", "General", Facts(ProgramField::ORIGDATE).control);
        row("Cur. Release Date", "General", Facts(ProgramField::CURDATE).control);
        row("Environment (Text)", "General", Facts(ProgramField::TEXTENV).control);
        row("Environment", "General", Facts(ProgramField::ENVDOS).control);
        row("DOS", "General", Facts(ProgramField::ENVDOS).control);
        row("Win", "General", Facts(ProgramField::ENVWIN).control);
        row("Win95", "General", Facts(ProgramField::ENVWIN95).control);
        row("OS2", "General", Facts(ProgramField::ENVOS2).control);
        row("Other", "General", Facts(ProgramField::ENVOTHER).control);
        row("Memory Req. (K)", "General", Facts(ProgramField::MEMSIZE).control);
        row("Hard Disk Req.", "General", ProgramControls::HDReq);
        row("Size (Mb)", "General", Facts(ProgramField::HDSIZE).control);
        row("Classes (Up to 4 allowed)", "General", "");
        row("1", "General", Facts(ProgramField::CLASS1).control);
        row("2", "General", Facts(ProgramField::CLASS2).control);
        row("3", "General", Facts(ProgramField::CLASS3).control);
        row("4", "General", Facts(ProgramField::CLASS4).control);

        row("Zips", "Zips/Screen", "");
        row("Vendor", "Zips/Screen", "");
        row("Size(k)", "Zips/Screen", "");
        row("File 1.......", "Zips/Screen", Facts(ProgramField::ZIP1).control);
        row("File 2.......", "Zips/Screen", Facts(ProgramField::ZIP2).control);
        row("File 3.......", "Zips/Screen", Facts(ProgramField::ZIP3).control);
        row("File 4.......", "Zips/Screen", Facts(ProgramField::ZIP4).control);
        // The dots belong to the text that is compared, and "File 5" and "File 6" have one more
        // than the four before them.
        row("File 5........", "Zips/Screen", Facts(ProgramField::ZIP5).control);
        row("File 6........", "Zips/Screen", Facts(ProgramField::ZIP6).control);
        row("   Screens..", "Zips/Screen", Facts(ProgramField::SCREEN).control);
        // The second label of this text, beside the size of the screens file. The first one is the
        // heading over the sizes of the zips.
        row("Size(k)#2", "Zips/Screen", Facts(ProgramField::SSIZE).control);
        row("Note:  File names should not include extensions like .zip", "Zips/Screen", "");
        row("Up to 10 lines of up to 45 characters allowed.  1st line should stand alone as a "
            "single line description",
            "File_id.Diz", Facts(ProgramField::FIDDIZ).control);
    }

    void labelHasItsTextPlaceAndControl()
    {
        QFETCH(QString, text);
        QFETCH(QString, tab);
        QFETCH(QString, buddy);
        QLabel* label = Label(text);
        // Left to itself, QLabel guesses from the text whether it is rich text. With this set, a
        // caption is shown just as it is written.
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QCOMPARE(TabOf(label), tab);
        // An empty buddy in the table means that the label's buddy is not looked at, not that it
        // must have none.
        if (!buddy.isEmpty()) {
            // buddy() is null when none is set, and the next line goes through the pointer.
            QVERIFY(label->buddy());
            QCOMPARE(label->buddy()->objectName(), buddy);
        }
        // onlyTheDataControlsCarryValueNames() looks at labels only for names that occur twice, so
        // how a label's name begins is checked here.
        if (!label->objectName().isEmpty())
            QVERIFY(!label->objectName().startsWith(ProgramControls::Window));
    }

    void labelsHaveTheirFonts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QFont>("font");

        QFont numbers;
        // The family depends on the machine. Where "MS Sans Serif" is not installed, the style
        // hint leaves the choice to Qt, and the label is expected to end up with the same
        // substitute.
        if (QFontDatabase::families().contains(u"MS Sans Serif"_s))
            numbers.setFamily(u"MS Sans Serif"_s);
        else
            numbers.setStyleHint(QFont::SansSerif);
        numbers.setPointSize(12);

        QTest::newRow("title") << u"QMB Zorizurov, Inc.  Program File Maintenance"_s
                               << HeadingFont(12);
        QTest::newRow("zip note") << u"Note:  File names should not include extensions like .zip"_s
                                  << HeadingFont(12);
        for (const char* n : {"1", "2", "3", "4"})
            QTest::newRow(n) << S(n) << numbers;
    }

    void labelsHaveTheirFonts()
    {
        QFETCH(QString, text);
        QFETCH(QFont, font);
        QLabel* label = Label(text);
        QCOMPARE(label->font().pointSizeF(), 12.0);
        // QFontInfo tells the family really in use, while QFont tells the one asked for. Comparing
        // the families in use keeps the row valid where a substitute is drawn.
        QCOMPARE(QFontInfo(label->font()).family(), QFontInfo(font).family());
    }

    void titleIsCentredOverTheWindow()
    {
        QVERIFY(ShowWindow());
        QLabel* title = Label(u"QMB Zorizurov, Inc.  Program File Maintenance"_s);
        // alignment() also holds the vertical part, so the one flag is picked out instead of
        // comparing the whole value.
        QVERIFY(title->alignment() & Qt::AlignHCenter);
        // Text centred in its label is centred over the window only if the label's own middle is
        // the window's. Two pixels are allowed because center() and the division both round to
        // whole pixels.
        QVERIFY(qAbs(WindowRect(title).center().x() - window->width() / 2) <= 2);
    }

    // Where controls stand relative to each other: "left" a stands before b
    // in the same row, "beside" a stands before b and their heights overlap,
    // "before" a ends left of where b starts, "above" a ends above where b
    // starts.
    void controlsStandInTheirRowsAndColumns_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("relation");
        QTest::addColumn<QString>("b");
        auto row = [](const QString& a, const char* relation, const QString& b) {
            // The row's name is made of all three values, so a failure reads like "=Name left"
            // followed by the control's name.
            QTest::addRow("%s %s %s", qPrintable(a), relation, qPrintable(b))
                << a << S(relation) << b;
        };
        // Above the tabs.
        row("=QMB Zorizurov, Inc.  Program File Maintenance", "above", ProgramControls::AuthNumber);
        // Each row ties two neighbours, and the longer order follows from the chain. Three "left"
        // rows put Author Number, its box, Name and its box into one line.
        row("=Author Number", "left", ProgramControls::AuthNumber);
        row(ProgramControls::AuthNumber, "left", "=Name");
        row("=Name", "left", ProgramControls::AuthName);
        row(ProgramControls::AuthNumber, "above", ProgramControls::Prog);
        row("=Program", "left", ProgramControls::Prog);
        row(ProgramControls::Prog, "left", "=Type of Revision");
        row("=Type of Revision", "left", "=Add:");
        row("=Add:", "left", ProgramControls::RevAdd);
        row(ProgramControls::RevAdd, "left", "=Maintain:");
        row("=Maintain:", "left", ProgramControls::RevMaint);
        row(ProgramControls::RevMaint, "left", "=Update:");
        row("=Update:", "left", ProgramControls::RevUpdate);
        row(ProgramControls::RevUpdate, "left", "=Delete:");
        row("=Delete:", "left", ProgramControls::RevDelete);
        row(ProgramControls::Prog, "above", "=\"DropDown\" for Programs");
        row("=\"DropDown\" for Programs", "left", "=Revision Date");
        row("=Revision Date", "left", ProgramControls::RevDate);
        row(ProgramControls::RevAdd, "above", ProgramControls::RevDate);
        row(ProgramControls::RevDate, "above", ProgramControls::RevReason);
        row("=Revision Reason:", "left", ProgramControls::RevReason);
        row(ProgramControls::RevReason, "above", ProgramControls::Tabs);
        // Below the tabs.
        row(ProgramControls::Tabs, "above", ProgramControls::GetProgram);
        row(ProgramControls::GetProgram, "left", SharedNames::DiscardExit);
        row(SharedNames::DiscardExit, "left", SharedNames::Discard);
        row(SharedNames::Discard, "left", ProgramControls::Update);
        // General.
        row("=Short Description", "left", Facts(ProgramField::SHORTDESC).control);
        row(Facts(ProgramField::SHORTDESC).control, "above", Facts(ProgramField::MEDDESC).control);
        row(Facts(ProgramField::MEDDESC).control, "above", Facts(ProgramField::VERSION).control);
        row(Facts(ProgramField::VERSION).control, "above", Facts(ProgramField::ORIGDATE).control);
        row(Facts(ProgramField::ORIGDATE).control, "above", Facts(ProgramField::CURDATE).control);
        row(Facts(ProgramField::CURDATE).control, "above", Facts(ProgramField::TEXTENV).control);
        row(Facts(ProgramField::TEXTENV).control, "above", "=DOS");
        // The environment captions stand over their check boxes, unlike the other captions on this
        // tab that stand at the left of their controls.
        row("=DOS", "above", Facts(ProgramField::ENVDOS).control);
        row("=Other", "above", Facts(ProgramField::ENVOTHER).control);
        row("=Environment", "left", Facts(ProgramField::ENVDOS).control);
        row(Facts(ProgramField::ENVDOS).control, "left", Facts(ProgramField::ENVWIN).control);
        row(Facts(ProgramField::ENVWIN).control, "left", Facts(ProgramField::ENVWIN95).control);
        row(Facts(ProgramField::ENVWIN95).control, "left", Facts(ProgramField::ENVOS2).control);
        row(Facts(ProgramField::ENVOS2).control, "left", Facts(ProgramField::ENVOTHER).control);
        row(Facts(ProgramField::ENVDOS).control, "above", Facts(ProgramField::MEMSIZE).control);
        row("=Memory Req. (K)", "left", Facts(ProgramField::MEMSIZE).control);
        row(Facts(ProgramField::MEMSIZE).control, "above", ProgramControls::HDReq);
        row("=Hard Disk Req.", "left", ProgramControls::HDReq);
        row(ProgramControls::HDReq, "left", "=Size (Mb)");
        row("=Size (Mb)", "left", Facts(ProgramField::HDSIZE).control);
        // The class lists make a second column. Only its place to the right of the description is
        // fixed, not its height, so "before" is used and not "left".
        row(Facts(ProgramField::MEDDESC).control, "before", Facts(ProgramField::CLASS1).control);
        row("=Classes (Up to 4 allowed)", "above", Facts(ProgramField::CLASS1).control);
        row("=1", "left", Facts(ProgramField::CLASS1).control);
        row(Facts(ProgramField::CLASS1).control, "above", Facts(ProgramField::CLASS2).control);
        row(Facts(ProgramField::CLASS2).control, "above", Facts(ProgramField::CLASS3).control);
        row(Facts(ProgramField::CLASS3).control, "above", Facts(ProgramField::CLASS4).control);
        row("=4", "left", Facts(ProgramField::CLASS4).control);
        // Zips/Screen.
        row("=Zips", "above", Facts(ProgramField::ZIP1).control);
        row("=Vendor", "above", Facts(ProgramField::VEND1).control);
        row("=Size(k)", "above", Facts(ProgramField::SIZE1).control);
        row("=File 1.......", "left", Facts(ProgramField::ZIP1).control);
        row(Facts(ProgramField::ZIP1).control, "left", Facts(ProgramField::VEND1).control);
        row(Facts(ProgramField::VEND1).control, "left", Facts(ProgramField::SIZE1).control);
        row(Facts(ProgramField::ZIP1).control, "above", Facts(ProgramField::ZIP2).control);
        row(Facts(ProgramField::ZIP5).control, "above", Facts(ProgramField::ZIP6).control);
        row("=File 6........", "left", Facts(ProgramField::ZIP6).control);
        row(Facts(ProgramField::VEND6).control, "left", Facts(ProgramField::SIZE6).control);
        row(Facts(ProgramField::ZIP6).control, "above", Facts(ProgramField::SCREEN).control);
        row("=   Screens..", "left", Facts(ProgramField::SCREEN).control);
        row(Facts(ProgramField::SCREEN).control, "left", "=Size(k)#2");
        row("=Size(k)#2", "left", Facts(ProgramField::SSIZE).control);
        row(Facts(ProgramField::VEND6).control, "above", "=Size(k)#2");
        row(Facts(ProgramField::SIZE6).control, "before",
            "=Note:  File names should not include extensions like .zip");
        // The text tabs.
        row("=Up to 10 lines of up to 45 characters allowed.  1st line should stand alone as a "
            "single line description",
            "above", Facts(ProgramField::FIDDIZ).control);
        // The middles need not line up here, because a text box is much taller than a button.
        // "left" would fail for a button level with the top of the box, so an overlap of heights
        // is enough.
        row(Facts(ProgramField::FIDDIZ).control, "beside", "cmdFIDFmt");
        row(Facts(ProgramField::LONG).control, "beside", "cmdLDFmt");
        row(Facts(ProgramField::KEYW).control, "beside", "cmdKWFmt");
        row(Facts(ProgramField::REG).control, "beside", "cmdRegFmt");
        row(Facts(ProgramField::INST).control, "beside", "cmdInsFmt");
        row(Facts(ProgramField::VINST).control, "beside", "cmdVIFmt");
        row(Facts(ProgramField::PERM).control, "beside", "cmdPerFmt");
    }

    void controlsStandInTheirRowsAndColumns()
    {
        QFETCH(QString, a);
        QFETCH(QString, relation);
        QFETCH(QString, b);
        QVERIFY(ShowWindow());
        // Each call may switch the tab in front. In every row the two either share a tab or stand
        // outside the tabs, so the first rectangle still holds after the second call.
        const QRect ra = WindowRect(Widget(a));
        const QRect rb = WindowRect(Widget(b));
        if (relation == u"above"_s) {
            // QRect::bottom() is the last row of pixels inside, top + height - 1. A widget at 10
            // with height 20 ends at 29, so a neighbour starting at 30 passes: they may touch but
            // not overlap.
            QVERIFY2(ra.bottom() < rb.top(),
                     qPrintable(u"%1 / %2"_s.arg(ra.bottom()).arg(rb.top())));
        } else if (relation == u"before"_s) {
            QVERIFY(ra.right() < rb.left());
        } else if (relation == u"beside"_s) {
            QVERIFY(ra.right() < rb.left());
            // Two ranges overlap when neither starts below the end of the other. Heights 10 to 29
            // and 20 to 50 pass; 10 to 29 and 30 to 50 do not.
            QVERIFY(ra.top() <= rb.bottom() && rb.top() <= ra.bottom());
        } else if (relation == u"left"_s) {
            QVERIFY(ra.right() < rb.left());
            // The same row: each one's middle lies within the other's height.
            QVERIFY(rb.top() <= ra.center().y() && ra.center().y() <= rb.bottom());
            QVERIFY(ra.top() <= rb.center().y() && rb.center().y() <= ra.bottom());
        } else {
            QFAIL("unknown relation in the table");
        }
    }

    void rightHalfOfTheHeadStartsAtTheMiddle()
    {
        QVERIFY(ShowWindow());
        const int middle = window->width() / 2;
        // These captions open the right half, so their left edges and not their centres are
        // measured against the middle.
        for (const char* text : {"Name", "Type of Revision", "Revision Date", "Revision Reason:"})
            QVERIFY(qAbs(WindowRect(Label(S(text))).left() - middle) <= Px(300));
        // The captions of the left half have to end before the middle, so that the two halves do
        // not run into each other.
        for (const char* text : {"Author Number", "Program"})
            QVERIFY(WindowRect(Label(S(text))).right() < middle);
        // The note is centred under the drop-down.
        QVERIFY(qAbs(WindowRect(Label(u"\"DropDown\" for Programs"_s)).center().x() -
                     WindowRect(Child(ProgramControls::Prog)).center().x()) <= 2);
    }

    void footButtonsHaveOneSize()
    {
        QVERIFY(ShowWindow());
        const QSize size = Child(ProgramControls::GetProgram)->size();
        for (const QString& name :
             {SharedNames::DiscardExit, SharedNames::Discard, ProgramControls::Update})
            QCOMPARE(Child(name)->size(), size);
        auto* widest = Child<QPushButton>(SharedNames::DiscardExit);
        // All four buttons have the size of the first, so that size has to be wide enough for the
        // longest caption, "Discard Edits and Exit".
        QVERIFY(size.width() >= widest->sizeHint().width());
    }

    // At the default font nothing on any tab is cut off: every label, button
    // and check box has at least the room it asks for and lies inside its
    // parent, and the tab bar shows every caption without scrolling.
    void nothingIsCutOff_data()
    {
        QTest::addColumn<int>("tab");
        for (int i = 0; i < kTabs.size(); ++i)
            QTest::newRow(qPrintable(kTabs[i])) << i;
    }

    void nothingIsCutOff()
    {
        QFETCH(int, tab);
        QVERIFY(ShowWindow());
        Tabs()->setCurrentIndex(tab);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);

        QList<QWidget*> widgets;
        for (QLabel* w : window->findChildren<QLabel*>())
            widgets << w;
        for (QAbstractButton* w : window->findChildren<QAbstractButton*>())
            widgets << w;
        // Counts the widgets really measured. If none were visible, the loop would skip them all
        // and the test would pass without having looked at anything.
        int checked = 0;
        for (QWidget* w : widgets) {
            // Widgets on a tab that is not in front are not visible. Each row therefore measures
            // its own tab and whatever stands outside the tabs.
            if (!w->isVisible())
                continue;
            ++checked;
            // Labels and buttons both have a "text" property, so a widget without a name can still
            // be recognised in the failure message.
            const QString what = w->objectName() + u" "_s + w->property("text").toString();
            QSize need = w->minimumSizeHint();
            auto* label = qobject_cast<QLabel*>(w);
            // The height of a label that wraps depends on its width, so the need is worked out for
            // the width it was really given.
            if (label && label->wordWrap())
                need.setHeight(label->heightForWidth(label->width()));
            QVERIFY2(w->width() >= need.width(), qPrintable(what));
            QVERIFY2(w->height() >= need.height(), qPrintable(what));
            // pos() is in the parent's coordinates, like the parent's rect(), so the two can be
            // compared without mapping.
            const QRect inParent(w->pos(), w->size());
            QVERIFY2(w->parentWidget()->rect().contains(inParent), qPrintable(what));
        }
        QVERIFY(checked > 0);

        QTabBar* bar = Tabs()->tabBar();
        // When the tabs do not fit, some of them lie partly or wholly beyond the edge of the bar.
        // A caption that can only be reached by scrolling therefore fails here.
        for (int i = 0; i < bar->count(); ++i)
            QVERIFY2(bar->rect().contains(bar->tabRect(i)), qPrintable(bar->tabText(i)));
    }

    void tabsHaveTheirCaptionsAndPermissionsIsFirstInFront()
    {
        QTabWidget* tabs = Tabs();
        QCOMPARE(tabs->count(), kTabs.size());
        for (int i = 0; i < kTabs.size(); ++i)
            QCOMPARE(tabs->tabText(i), kTabs[i]);

        QVERIFY(ShowWindow());
        // Permissions, the last tab. A QTabWidget left alone would have the first one in front, so
        // the window has to choose this one itself.
        QCOMPARE(tabs->currentIndex(), 8);

        // The tab the user picks stays in front when the screen is hidden and
        // shown again.
        QTabBar* bar = tabs->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
        QCOMPARE(tabs->currentIndex(), 2);
        // If Permissions were brought forward at every show and not just at the first, the index
        // would be 8 again after this.
        window->hide();
        QVERIFY(ShowWindow());
        QCOMPARE(tabs->currentIndex(), 2);
    }

    void classListsAreEmptyUntilFilled()
    {
        const QStringList classes = LevelOneClasses();
        // The entry for no class is one of the 87: it is the first, as the check of the current
        // text below shows.
        QCOMPARE(classes.size(), 87);
        for (int i = 1; i <= 4; ++i)
            QCOMPARE(Child<QComboBox>(u"cfm3Class%1"_s.arg(i))->count(), 0);

        window->FillClassLists(classes);
        for (int i = 1; i <= 4; ++i) {
            auto* list = Child<QComboBox>(u"cfm3Class%1"_s.arg(i));
            QStringList entries;
            for (int k = 0; k < list->count(); ++k)
                entries << list->itemText(k);
            QCOMPARE(entries, classes);
            // A list that cannot be edited selects its first entry when it is filled from empty,
            // so "None" stands there until the user picks a class. The leading spaces are part of
            // the entry.
            QCOMPARE(list->currentIndex(), 0);
            QCOMPARE(list->currentText(), u"   0 (None)"_s);
        }
        // Filling the class lists must leave the program drop-down alone, which is a QComboBox
        // too.
        QCOMPARE(Child<QComboBox>(ProgramControls::Prog)->count(), 0);
    }

    void revisionTypesFormOneGroup()
    {
        const QStringList names = {ProgramControls::RevAdd, ProgramControls::RevMaint,
                                   ProgramControls::RevUpdate, ProgramControls::RevDelete};
        QVERIFY(ShowWindow());
        for (const QString& picked : names) {
            QTest::mouseClick(Child<QRadioButton>(picked), Qt::LeftButton);
            // All four are looked at after each click, the picked one on and the other three off,
            // so a button left out of the group would show.
            for (const QString& name : names)
                QCOMPARE(Child<QRadioButton>(name)->isChecked(), name == picked);
        }
        // Clicking the selected one again keeps it selected.
        QTest::mouseClick(Child<QRadioButton>(names.last()), Qt::LeftButton);
        QVERIFY(Child<QRadioButton>(names.last())->isChecked());
    }

    void typingStopsAtTheMaximum_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("expected");
        // 498 letters leave room for two more characters, exactly one line break. The three rows
        // that use them try what happens at that edge.
        const QString a498(498, u'a');
        QTest::newRow("letters beyond 500") << QString(520, u'b') << QString(500, u'b');
        // The break brings the count from 498 to 500, so neither the x nor the y is taken.
        QTest::newRow("a line break counts two") << a498 + u"\nxy"_s << a498 + u"\r\n"_s;
        // After 499 letters a break would make 501. It is refused whole and not cut to one
        // character, and the x typed next still fits as number 500.
        QTest::newRow("a break that does not fit") << a498 + u"a\nx"_s << a498 + u"ax"_s;
        QTest::newRow("shift+return is a line break too") << a498 + u"\vx"_s << a498 + u"\r\n"_s;
    }

    void typingStopsAtTheMaximum()
    {
        QFETCH(QString, keys);
        QFETCH(QString, expected);
        QVERIFY(ShowWindow());
        auto* box = Child<LimitedTextEdit>(Facts(ProgramField::FIDDIZ).control);
        Reveal(box);
        box->setFocus();
        TypeInto(box, keys);
        QCOMPARE(box->Text(), expected);
        // The count has to agree with Text(), where a break is CR LF and so takes two places.
        QCOMPARE(box->CountedLength(), int(expected.size()));
    }

    void pastingStopsAtTheMaximum_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("selectAll");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("expected");
        QString lines;
        // 60 lines of 12 characters, break included, are 720. 500 holds 41 of them, which is 492,
        // and the first 8 characters of the next, so the paste ends with "01234567".
        for (int i = 0; i < 60; ++i)
            lines += u"0123456789\r\n"_s;
        QTest::newRow("File_id.Diz, lines") << Facts(ProgramField::FIDDIZ).control << QString()
                                            << false << lines << lines.left(500);
        // Ten places are left after 490, so ten of the sixteen letters go in.
        QTest::newRow("File_id.Diz, after text")
            << Facts(ProgramField::FIDDIZ).control << QString(490, u'x') << false
            << u"abcdefghijklmnop"_s << QString(490, u'x') + u"abcdefghij"_s;
        // The break would take places 500 and 501, so it is left out whole. Unlike in typing,
        // nothing behind it is taken either: "more" is dropped although one place is free.
        QTest::newRow("File_id.Diz, break at the edge")
            << Facts(ProgramField::FIDDIZ).control << QString() << false
            << QString(499, u'x') + u"\r\nmore"_s << QString(499, u'x');
        // The selected text is given up by the paste, so its 500 places count as free. Otherwise a
        // full box could not take anything.
        QTest::newRow("File_id.Diz, full, selection replaced")
            << Facts(ProgramField::FIDDIZ).control << QString(500, u'x') << true
            << QString(600, u'y') << QString(500, u'y');
        QTest::newRow("Long Desc.") << Facts(ProgramField::LONG).control << QString() << false
                                    << QString(6000, u'w') << QString(5000, u'w');
        QTest::newRow("Permissions, room left")
            << Facts(ProgramField::PERM).control << u"start "_s << false << u"pasted\r\ntext"_s
            << u"start pasted\r\ntext"_s;
    }

    void pastingStopsAtTheMaximum()
    {
        QFETCH(QString, box);
        QFETCH(QString, before);
        QFETCH(bool, selectAll);
        QFETCH(QString, pasted);
        QFETCH(QString, expected);
        auto* edit = Child<LimitedTextEdit>(box);
        edit->SetTextWhole(before);
        // With everything selected the paste replaces the text. Otherwise the cursor goes to the
        // end first, because the expected texts have the pasted part behind the old one.
        if (selectAll)
            edit->selectAll();
        else
            edit->moveCursor(QTextCursor::End);
        QGuiApplication::clipboard()->setText(pasted);
        edit->paste();
        QCOMPARE(edit->Text(), expected);

        // Undo takes the paste back whole.
        edit->undo();
        // Where a selection was replaced, one step has to bring it back, so removing the old text
        // and putting in the new must form a single undo step.
        QCOMPARE(edit->Text(), before);
    }

    void textPutByTheProgramIsKeptWhole()
    {
        QString text;
        // Each line is 43 characters and a break, so the twenty make 900, well beyond the 500 that
        // can be typed.
        for (int i = 0; i < 20; ++i)
            text += u"%1 forty-five characters or so of text here\r\n"_s.arg(i, 2);
        QVERIFY(text.size() > 500);
        auto* box = Child<LimitedTextEdit>(Facts(ProgramField::FIDDIZ).control);
        box->SetTextWhole(text);
        QCOMPARE(box->Text(), text);

        // The user may edit within what it holds, but it does not grow.
        QVERIFY(ShowWindow());
        Reveal(box);
        box->setFocus();
        box->moveCursor(QTextCursor::End);
        QTest::keyClick(box, 'q');
        // The box is already over its limit, so the key is refused, but what stands beyond the
        // limit is not cut either.
        QCOMPARE(box->Text(), text);
        QTest::keyClick(box, Qt::Key_Backspace);
        // The cursor is on the empty line after the last break, so Backspace removes that break.
        // It is two characters in Text(), and 900 become 898.
        QCOMPARE(box->Text(), text.chopped(2));
    }

    void textKeepsEveryCharacter_data()
    {
        QTest::addColumn<QString>("put");
        QTest::addColumn<QString>("text");
        // The box holds lines and not break characters, so it cannot tell a lone LF from CR LF.
        // Text() gives CR LF for both.
        QTest::newRow("lone LF") << u"a\nb"_s << u"a\r\nb"_s;
        QTest::newRow("CR LF") << u"a\r\nb"_s << u"a\r\nb"_s;
        QTest::newRow("break at the end") << u"a\r\n"_s << u"a\r\n"_s;
        QTest::newRow("only breaks") << u"\r\n\r\n"_s << u"\r\n\r\n"_s;
        // Qt's toPlainText() turns a no-break space into an ordinary one, so this row fails if
        // Text() is read that way.
        QTest::newRow("no-break space")
            << QStringLiteral(u"a\u00a0b") << QStringLiteral(u"a\u00a0b");
        QTest::newRow("tab") << u"a\tb"_s << u"a\tb"_s;
        QTest::newRow("empty") << QString() << QString();
    }

    void textKeepsEveryCharacter()
    {
        QFETCH(QString, put);
        QFETCH(QString, text);
        auto* box = Child<LimitedTextEdit>(Facts(ProgramField::LONG).control);
        box->SetTextWhole(put);
        QCOMPARE(box->Text(), text);
        QCOMPARE(box->CountedLength(), int(text.size()));
    }

    void formatRewritesItsOwnBoxOnly_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");

        // Sixteen words of four letters, 79 characters once the single break
        // is run together: 45 cuts after the ninth word, 70 after the
        // fourteenth. The blank line stays.
        const QString input = u"aaaa bbbb cccc\r\ndddd eeee ffff gggg hhhh iiii jjjj kkkk llll "
                              "mmmm nnnn oooo pppp\r\n\r\nEnd."_s;
        // Nine words of four letters with eight spaces are 44 characters; a tenth would make 49,
        // more than 45.
        const QString at45 = u"aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii\r\njjjj kkkk llll "
                             "mmmm nnnn oooo pppp\r\n\r\nEnd."_s;
        // Fourteen words with thirteen spaces are 69 characters; a fifteenth would make 74, more
        // than 70.
        const QString at70 = u"aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk llll mmmm "
                             "nnnn\r\noooo pppp\r\n\r\nEnd."_s;
        QTest::newRow("cmdFIDFmt")
            << u"cmdFIDFmt"_s << Facts(ProgramField::FIDDIZ).control << input << at45;
        const char* others[][2] = {
            {"cmdLDFmt", "cfm3PLongDesc"},      {"cmdKWFmt", "cfm3PKeywords"},
            {"cmdRegFmt", "cfm3PRegistration"}, {"cmdInsFmt", "cfm3PInstall"},
            {"cmdVIFmt", "cfm3PVInst"},         {"cmdPerFmt", "cfm3PPermiss"}};
        for (const auto& o : others)
            QTest::newRow(o[0]) << S(o[0]) << S(o[1]) << input << at70;

        // A 60-character text of short words: two lines at 45, the first
        // at most 44 long; one line at 70.
        const QString sixty = u"aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk llll"_s;
        QTest::newRow("60 characters at 45")
            << u"cmdFIDFmt"_s << Facts(ProgramField::FIDDIZ).control << sixty
            << u"aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii\r\njjjj kkkk llll"_s;
        QTest::newRow("60 characters at 70")
            << u"cmdLDFmt"_s << Facts(ProgramField::LONG).control << sixty << sixty;
        QTest::newRow("empty") << u"cmdKWFmt"_s << Facts(ProgramField::KEYW).control << QString()
                               << QString();
        // The one break has no text to separate, so nothing is left of it.
        QTest::newRow("only a break")
            << u"cmdRegFmt"_s << Facts(ProgramField::REG).control << u"\r\n"_s << QString();
        // Of three closing breaks two stay, so the text ends with one blank line at most, whereas
        // the lone break in the row before goes altogether.
        QTest::newRow("three breaks at the end")
            << u"cmdInsFmt"_s << Facts(ProgramField::INST).control << u"Text\r\n\r\n\r\n"_s
            << u"Text\r\n\r\n"_s;
        // There is no space to cut at, so the word itself is cut, and the first line then fills
        // all 45 places: 50 letters become 45 and 5.
        QTest::newRow("a word longer than 45")
            << u"cmdFIDFmt"_s << Facts(ProgramField::FIDDIZ).control << QString(50, u'x')
            << QString(45, u'x') + u"\r\n"_s + QString(5, u'x');
    }

    void formatRewritesItsOwnBoxOnly()
    {
        QFETCH(QString, button);
        QFETCH(QString, box);
        QFETCH(QString, input);
        QFETCH(QString, expected);
        const QString untouched = u"Other\r\nbox"_s;
        // The six other boxes get a text that Format would change, since it runs a single break
        // together. A button connected to the wrong box would therefore show.
        for (const QString& name : kTextBoxes)
            Child<LimitedTextEdit>(name)->SetTextWhole(name == box ? input : untouched);

        QVERIFY(ShowWindow());
        auto* format = Child<QPushButton>(button);
        // The mouse click needs the button on view, so its tab is brought to the front first.
        Reveal(format);
        QTest::mouseClick(format, Qt::LeftButton);

        QCOMPARE(Child<LimitedTextEdit>(box)->Text(), expected);
        for (const QString& name : kTextBoxes) {
            if (name != box)
                QCOMPARE(Child<LimitedTextEdit>(name)->Text(), untouched);
        }
    }

    void formatKeepsEveryLine_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("box");
        // One box for each line length: Format cuts File_id.Diz at 45 and Vendor Insts at 70.
        QTest::newRow("File_id.Diz") << u"cmdFIDFmt"_s << Facts(ProgramField::FIDDIZ).control;
        QTest::newRow("Vendor Insts") << u"cmdVIFmt"_s << Facts(ProgramField::VINST).control;
    }

    void formatKeepsEveryLine()
    {
        QFETCH(QString, button);
        QFETCH(QString, box);
        auto* edit = Child<LimitedTextEdit>(box);

        // 399 lines as they stand: Format leaves them alone.
        const QString paragraphs = ShortParagraphs(200);
        // The 200 words and their breaks are 2,088 characters, far more than can be typed into
        // File_id.Diz. Neither SetTextWhole() nor Format may cut them to the typing limit.
        edit->SetTextWhole(paragraphs);
        // click() works without the window being shown or the tab being in front, so no
        // ShowWindow() or Reveal() is needed here.
        Child<QPushButton>(button)->click();
        QCOMPARE(edit->Text(), paragraphs);
        QCOMPARE(edit->Text().split(u"\r\n"_s).size(), 399);

        // 400 typed lines of short words run together and cut anew: far more
        // than 150 lines, none lost.
        QStringList typed;
        for (int i = 0; i < 400; ++i)
            typed << u"word%1 and some more words to fill the line"_s.arg(i, 3, 10, QChar(u'0'));
        edit->SetTextWhole(typed.join(u"\r\n"_s));
        Child<QPushButton>(button)->click();
        const QStringList lines = edit->Text().split(u"\r\n"_s);
        // 400 lines of 44 characters joined by spaces are 17,999 characters. Even at 70 to a line
        // that takes at least 254 lines, so 150 is passed with both line lengths.
        QVERIFY(lines.size() > 150);
        // With each break turned into a space, both sides must be the same words in the same
        // order, wherever the cuts fell. A lost line or a doubled space would show.
        QCOMPARE(lines.join(u' '), typed.join(u' '));
    }

    void programNameTypedIsNotAddedOrCompleted()
    {
        auto* program = Child<QComboBox>(ProgramControls::Prog);
        program->addItems({u"PROG1"_s, u"PROG2"_s});
        // Adding items to an empty combo box selects the first, so "PROG1" would stand in the
        // field. It is cleared so that only the typed keys are in it.
        program->setEditText(QString());
        QVERIFY(ShowWindow());
        program->setFocus();

        QTest::keyClicks(program, u"PRO"_s);
        // With completion the field would already read "PROG1" at this point.
        QCOMPARE(program->currentText(), u"PRO"_s);
        QTest::keyClicks(program, u"NEW"_s);
        QTest::keyClick(program, Qt::Key_Return);
        QCOMPARE(program->currentText(), u"PRONEW"_s);
        // Return is what would add "PRONEW" as a third entry if the insert policy were Qt's
        // default.
        QCOMPARE(program->count(), 2);
        QCOMPARE(program->itemText(0), u"PROG1"_s);
        QCOMPARE(program->itemText(1), u"PROG2"_s);
    }

    void closingIsHandedToTheController()
    {
        QVERIFY(ShowWindow());
        QSignalSpy closeBox(window.get(), &ProgramWindow::CloseBoxPressed);
        QSignalSpy exits(Child<QPushButton>(SharedNames::DiscardExit), &QPushButton::clicked);
        // close() gives false when the window ignores its close event. The window sends
        // CloseBoxPressed instead of going away.
        QVERIFY(!window->close());
        QCOMPARE(closeBox.count(), 1);
        // Closing must not press "Discard Edits and Exit" by itself, or a controller connected to
        // both would hear of the exit twice.
        QCOMPARE(exits.count(), 0);
        // The controller decides what becomes of the window (it asks first
        // when changes would be lost); nothing is connected here, so it
        // stays up.
        QVERIFY(window->isVisible());
    }
};

QTEST_MAIN(TestProgramWindow)
#include "test_programwindow.moc"

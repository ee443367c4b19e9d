/*
 * Checks that a screen reader has a name to announce for the data controls of the author and
 * program screens. One application, started in initTestCase once its author file is written,
 * serves both tests. The first test gathers the controls by class through DataControls, compares
 * their number and lists those for which AccessibleName comes back blank. The second looks up
 * single controls by object name and compares the exact name, so a name that is present but wrong
 * fails there.
 */
#include "appfixture.h"
#include "filebytes.h"
#include "model/authorcontrols.h"
#include "model/programcontrols.h"
#include "teststrings.h"
#include "widgets/limitedtextedit.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// What a screen reader announces as the control's name. On Linux a
// drop-down gives what it shows as its name, and the reader names it after
// the label related to it instead; elsewhere its own name is used, so a
// drop-down needs both, and both the same.
QString AccessibleName(QWidget* w)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
    // Without an interface the name is empty, so the tests report the control as unnamed instead
    // of crashing.
    if (!face)
        return QString();
    if (qobject_cast<QComboBox*>(w)) {
        const auto labels = face->relations(QAccessible::Label);
        // Only the first related label counts. With none, an empty string takes its place, as
        // constFirst() must not be called on an empty list.
        const QString related =
            labels.isEmpty() ? QString() : labels.constFirst().first->text(QAccessible::Name);
        // A mismatch gives an empty name: a drop-down labelled "State" whose own name is blank is
        // unnamed to the first test and differs from "State" in the second.
        return related == w->accessibleName() ? related : QString();
    }
    return face->text(QAccessible::Name);
}

// The controls that hold a value the user reads or changes.
QList<QWidget*> DataControls(QWidget* window)
{
    // findChildren goes down the whole tree, so controls on tabs not in front are gathered too.
    // Only line edits are filtered by object name.
    QList<QWidget*> controls;
    for (QLineEdit* w : window->findChildren<QLineEdit*>()) {
        // The line edit inside an editable drop-down is the drop-down's.
        if (!w->objectName().isEmpty())
            controls << w;
    }
    for (QComboBox* w : window->findChildren<QComboBox*>())
        controls << w;
    for (QCheckBox* w : window->findChildren<QCheckBox*>())
        controls << w;
    for (QRadioButton* w : window->findChildren<QRadioButton*>())
        controls << w;
    for (LimitedTextEdit* w : window->findChildren<LimitedTextEdit*>())
        controls << w;
    return controls;
}

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT

    AppFixture app_;

private Q_SLOTS:
    void initTestCase()
    {
        app_.WriteFile(u"author.qmb"_s, NvLine("LINK", "   42"));
        QVERIFY(app_.Start());
    }

    void everyDataControlHasAName_data()
    {
        QTest::addColumn<QString>("screen");
        // The count guards the search itself: an empty list would hold no unnamed control and
        // pass. It has to change whenever a data control is added to a screen or taken away.
        QTest::addColumn<int>("count");
        QTest::newRow("author") << AuthorControls::Window << 27;
        QTest::newRow("program") << ProgramControls::Window << 54;
    }

    void everyDataControlHasAName()
    {
        QFETCH(QString, screen);
        QFETCH(int, count);
        // The cast makes both branches a QWidget*; pointers to two different window classes have
        // no common type for the conditional.
        QWidget* window = screen == AuthorControls::Window
                              ? static_cast<QWidget*>(app_.controller->Author())
                              : app_.controller->Program();
        const QList<QWidget*> controls = DataControls(window);
        QCOMPARE(controls.size(), count);
        // Gathered first and judged at the end, so that one failing run names every control at
        // fault. A name of blanks counts as none.
        QStringList unnamed;
        for (QWidget* w : controls) {
            if (AccessibleName(w).trimmed().isEmpty())
                unnamed << w->objectName();
        }
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u", "_s)));
    }

    // The names of controls whose label does not stand right before them, or
    // that carry no text of their own.
    void controlHasTheNameOfItsLabel_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        // The object name is both the tag of the row and the key that the test searches by.
        auto row = [](const QString& control, const char* name) {
            QTest::newRow(qPrintable(control)) << control << S(name);
        };
        row(AuthorControls::Number, "Author Number");
        row(Facts(AuthorField::UPDATEREASON).control, "Update Reason");
        row(Facts(AuthorField::LASTNAME).control, "Last");
        row(Facts(AuthorField::CITY).control, "City");
        row(Facts(AuthorField::STATE).control, "State");
        row(Facts(AuthorField::ZIP).control, "Zip");
        row(Facts(AuthorField::COUNTRY).control, "Country");
        row(Facts(AuthorField::COUNTRYCODE).control, "Type (U=US,C=Canada, O=Other)");
        row(Facts(AuthorField::ASP).control, "ASP");
        row(Facts(AuthorField::STAR).control, "STAR");
        row(Facts(AuthorField::ORG5).control, "Not Used");
        row(Facts(AuthorField::BESTAPPROVE).control, "Approval");
        row(Facts(AuthorField::APROVDATE).control, "Approval Date");
        row(ProgramControls::AuthNumber, "Author Number");
        row(ProgramControls::Prog, "Program");
        row(ProgramControls::RevAdd, "Add:");
        row(ProgramControls::RevDelete, "Delete:");
        row(Facts(ProgramField::ENVDOS).control, "DOS");
        row(Facts(ProgramField::ENVOTHER).control, "Other");
        row(ProgramControls::HDReq, "Hard Disk Req.");
        row(Facts(ProgramField::HDSIZE).control, "Size (Mb)");
        row(Facts(ProgramField::CLASS1).control, "Class 1");
        row(Facts(ProgramField::CLASS4).control, "Class 4");
        row(Facts(ProgramField::ZIP3).control, "File 3.......");
        row(Facts(ProgramField::VEND3).control, "Vendor, File 3");
        row(Facts(ProgramField::SIZE3).control, "Size(k), File 3");
        row(Facts(ProgramField::SCREEN).control, "Screens..");
        row(Facts(ProgramField::SSIZE).control, "Size(k)");
        row(Facts(ProgramField::FIDDIZ).control, "File_id.Diz");
        row(Facts(ProgramField::LONG).control, "Long Desc.");
        row(Facts(ProgramField::PERM).control, "Permissions");
    }

    void controlHasTheNameOfItsLabel()
    {
        QFETCH(QString, control);
        QFETCH(QString, name);
        // The author screen is searched first, so an object name used on both screens would find
        // the author's control; the program screen is asked only when that gives nothing.
        QWidget* w = app_.controller->Author()->findChild<QWidget*>(control);
        if (!w)
            w = app_.controller->Program()->findChild<QWidget*>(control);
        QVERIFY2(w, qPrintable(control));
        // Compared to the letter: the colon of "Add:" and the dots of "Screens.." belong to the
        // expected name.
        QCOMPARE(AccessibleName(w), name);
    }
};

QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"

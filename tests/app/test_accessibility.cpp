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
    if (!face)
        return QString();
    if (qobject_cast<QComboBox*>(w)) {
        const auto labels = face->relations(QAccessible::Label);
        const QString related =
            labels.isEmpty() ? QString() : labels.constFirst().first->text(QAccessible::Name);
        return related == w->accessibleName() ? related : QString();
    }
    return face->text(QAccessible::Name);
}

// The controls that hold a value the user reads or changes.
QList<QWidget*> DataControls(QWidget* window)
{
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
        QTest::addColumn<int>("count");
        QTest::newRow("author") << AuthorControls::Window << 27;
        QTest::newRow("program") << ProgramControls::Window << 54;
    }

    void everyDataControlHasAName()
    {
        QFETCH(QString, screen);
        QFETCH(int, count);
        QWidget* window = screen == AuthorControls::Window
                              ? static_cast<QWidget*>(app_.controller->Author())
                              : app_.controller->Program();
        const QList<QWidget*> controls = DataControls(window);
        QCOMPARE(controls.size(), count);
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
        auto row = [](const char* control, const char* name) {
            QTest::newRow(control) << S(control) << S(name);
        };
        row("cfm2ANumber", "Author Number");
        row("cfm2AUReason", "Update Reason");
        row("cfm2ALastName", "Last");
        row("cfm2ACity", "City");
        row("cfm2AState", "State");
        row("cfm2AZip", "Zip");
        row("cfm2ACountry", "Country");
        row("cfm2ACountryCode", "Type (U=US,C=Canada, O=Other)");
        row("cfm2AASP", "ASP");
        row("cfm2ASTAR", "STAR");
        row("cfm2AORG5", "Not Used");
        row("Cfm2ABestApp", "Approval");
        row("cfm2ABestAppDate", "Approval Date");
        row("cfm3AuthNumber", "Author Number");
        row("cfm3Prog", "Program");
        row("cfm3RevAdd", "Add:");
        row("cfm3RevDelete", "Delete:");
        row("cfm3PEDOS", "DOS");
        row("cfm3PEOther", "Other");
        row("cfm3PHDReq", "Hard Disk Req.");
        row("cfm3PHDSize", "Size (Mb)");
        row("cfm3Class1", "Class 1");
        row("cfm3Class4", "Class 4");
        row("cfm3PZip3", "File 3.......");
        row("cfm3PVend3", "Vendor, File 3");
        row("cfm3PSize3", "Size(k), File 3");
        row("cfm3PScreen", "Screens..");
        row("cfm3PScreenSize", "Size(k)");
        row("cfm3PFileidDiz", "File_id.Diz");
        row("cfm3PLongDesc", "Long Desc.");
        row("cfm3PPermiss", "Permissions");
    }

    void controlHasTheNameOfItsLabel()
    {
        QFETCH(QString, control);
        QFETCH(QString, name);
        QWidget* w = app_.controller->Author()->findChild<QWidget*>(control);
        if (!w)
            w = app_.controller->Program()->findChild<QWidget*>(control);
        QVERIFY2(w, qPrintable(control));
        QCOMPARE(AccessibleName(w), name);
    }
};

QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
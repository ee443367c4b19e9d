#include "widgets/boxmark.h"
#include "widgets/limitedlineedit.h"
#include "widgets/tabpanel.h"

#include <QHBoxLayout>
#include <QImage>
#include <QScreen>
#include <QTabWidget>
#include <QtTest>

// A box standing on one plain colour paints that colour under itself, so
// that Qt repaints a key in it without the widgets behind it. What the
// window then holds must be what a plain line edit beside it, repainted
// the usual way, holds after the same keys and marks.

namespace {

// A box and a plain line edit side by side, on a plain filled widget or on
// a page of tabs painted opaque.
struct Pair
{
    explicit Pair(bool onTabPage)
    {
        auto* layout = new QHBoxLayout(&window);
        QWidget* ground = new QWidget;
        if (onTabPage) {
            auto* tabs = new QTabWidget;
            tabs->addTab(ground, QStringLiteral("Page"));
            PaintPagesOpaque(tabs);
            layout->addWidget(tabs);
        } else {
            QPalette palette = ground->palette();
            palette.setColor(QPalette::Window, QColor(190, 215, 240));
            ground->setPalette(palette);
            ground->setAutoFillBackground(true);
            layout->addWidget(ground);
        }
        auto* row = new QHBoxLayout(ground);
        box = new LimitedLineEdit;
        plain = new QLineEdit;
        for (QLineEdit* line : {static_cast<QLineEdit*>(box), plain}) {
            line->setPlaceholderText(QStringLiteral("m/d/yyyy"));
            line->setFixedSize(90, 22);
            line->setFocusPolicy(Qt::NoFocus); // neither drawn focused
            row->addWidget(line);
        }
    }
    // What the window holds of a line edit now, as last painted.
    QImage Held(const QLineEdit* line) const
    {
        QCoreApplication::processEvents();
        const QImage all = window.screen()
                               ->grabWindow(window.winId())
                               .toImage()
                               .convertToFormat(QImage::Format_RGB32);
        const qreal ratio = window.devicePixelRatio();
        const QRectF place(line->mapTo(&window, QPoint(0, 0)), line->size());
        return all.copy(QRectF(place.topLeft() * ratio, place.size() * ratio).toAlignedRect());
    }
    QWidget window;
    LimitedLineEdit* box = nullptr;
    QLineEdit* plain = nullptr;
};

} // namespace

class TestLimitedLineEdit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keysAndMarksLeaveTheBoxAsAPlainEditorLooks_data()
    {
        QTest::addColumn<bool>("onTabPage");
        QTest::newRow("plain filled widget") << false;
        QTest::newRow("page of tabs") << true;
    }
    void keysAndMarksLeaveTheBoxAsAPlainEditorLooks()
    {
        QFETCH(bool, onTabPage);
        Pair pair(onTabPage);
        pair.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pair.window));
        const QImage held = pair.window.screen()->grabWindow(pair.window.winId()).toImage();
        if (held.size() != pair.window.size() * pair.window.devicePixelRatio())
            QSKIP("this screen's grab does not hold every pixel of the window");
        // The box paints its own ground here, the plain editor does not.
        QTRY_VERIFY(pair.box->testAttribute(Qt::WA_OpaquePaintEvent));
        QVERIFY(!pair.plain->testAttribute(Qt::WA_OpaquePaintEvent));
        QCOMPARE(pair.Held(pair.box), pair.Held(pair.plain));
        // Typed and taken back, marked and unmarked, several times over: a
        // ground painted wrongly, or smoothed edges drawn over themselves,
        // would show.
        for (int round = 0; round < 3; ++round) {
            for (QLineEdit* line : {static_cast<QLineEdit*>(pair.box), pair.plain}) {
                QTest::keyClick(line, Qt::Key_X);
                ShowBoxMark(line, QStringLiteral("Not a date"));
            }
            QCOMPARE(pair.Held(pair.box), pair.Held(pair.plain));
            for (QLineEdit* line : {static_cast<QLineEdit*>(pair.box), pair.plain}) {
                QTest::keyClick(line, Qt::Key_Backspace);
                ShowBoxMark(line, QString());
            }
            QCOMPARE(pair.Held(pair.box), pair.Held(pair.plain));
        }
    }

    // Where the parent may paint more than one colour, the box leaves its
    // ground to the parent as a plain line edit does.
    void aBoxOnAGroundOfUnknownLooksPaintsNoGround()
    {
        QWidget window;
        QPalette palette = window.palette();
        palette.setBrush(QPalette::Window, QBrush(Qt::red, Qt::Dense4Pattern));
        auto* ground = new QWidget(&window);
        ground->setPalette(palette);
        ground->setAutoFillBackground(true);
        auto* box = new LimitedLineEdit(ground);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!box->testAttribute(Qt::WA_OpaquePaintEvent));
        // Filled with one colour afterwards, it paints that colour itself.
        palette.setColor(QPalette::Window, QColor(190, 215, 240));
        ground->setPalette(palette);
        QVERIFY(box->testAttribute(Qt::WA_OpaquePaintEvent));
    }
};

QTEST_MAIN(TestLimitedLineEdit)
#include "test_limitedlineedit.moc"

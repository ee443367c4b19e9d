#include "widgets/statusline.h"

#include <QImage>
#include <QLabel>
#include <QtTest>
#include <QVBoxLayout>

// The foot line draws the texts it shows by turns from its label's own
// picture of them: what it draws must be what the label draws, for the
// label's present text, size and colours.

namespace {

struct Foot
{
    Foot()
    {
        label = new QLabel(&window);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(new StatusLine(label, &window));
        window.resize(400, 60);
    }
    // What the line shows now, once the posted work (the picture taken after
    // a paint) is done.
    QImage Shown() const
    {
        const QImage image = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCoreApplication::processEvents();
        return image;
    }
    QWidget window;
    QLabel* label = nullptr;
};

bool HasColour(const QImage& image, const QColor& colour)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == colour)
                return true;
        }
    }
    return false;
}

} // namespace

class TestStatusLine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aTextShownAgainLooksAsTheLabelDrewIt()
    {
        Foot foot;
        foot.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&foot.window));
        foot.label->setText(QStringLiteral("Check the marked boxes: Approval Date"));
        const QImage first = foot.Shown(); // drawn by the label itself
        foot.label->setText(QStringLiteral(" "));
        const QImage empty = foot.Shown();
        QVERIFY(first != empty);
        foot.label->setText(QStringLiteral("Check the marked boxes: Approval Date"));
        QCOMPARE(foot.Shown(), first);
        QCOMPARE(foot.Shown(), first); // and from its picture
    }

    // A picture kept from before a change of colours, font or size is not
    // drawn after it.
    void aChangedLabelIsDrawnAfresh_data()
    {
        QTest::addColumn<int>("change");
        QTest::newRow("colours") << 0;
        QTest::newRow("font") << 1;
        QTest::newRow("size") << 2;
    }
    void aChangedLabelIsDrawnAfresh()
    {
        QFETCH(int, change);
        Foot foot;
        foot.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&foot.window));
        foot.label->setText(QStringLiteral("Check the marked boxes: Fax"));
        foot.Shown();
        const QImage kept = foot.Shown();
        const QColor red(200, 0, 0);
        if (change == 0) {
            QPalette palette = foot.window.palette();
            palette.setColor(QPalette::WindowText, red);
            foot.window.setPalette(palette);
        } else if (change == 1) {
            QFont font = foot.window.font();
            font.setPointSizeF(font.pointSizeF() * 2);
            foot.window.setFont(font);
        } else {
            foot.window.resize(600, 80);
        }
        QCoreApplication::processEvents();
        const QImage now = foot.Shown();
        QVERIFY(now != kept);
        // Drawn as a label of the same kind, in a window of the same colours
        // and font, draws it now.
        QWidget other;
        other.setPalette(foot.window.palette());
        other.setFont(foot.window.font());
        QLabel fresh(foot.label->text(), &other);
        fresh.setTextFormat(Qt::PlainText);
        fresh.setWordWrap(true);
        fresh.setAutoFillBackground(true);
        fresh.resize(foot.label->size());
        QCOMPARE(now, fresh.grab().toImage().convertToFormat(QImage::Format_RGB32));
        if (change == 0)
            QVERIFY(HasColour(now, red));
    }
};

QTEST_MAIN(TestStatusLine)
#include "test_statusline.moc"

#include "widgets/fonts.h"
#include "widgets/limitedtextedit.h"
#include "widgets/sectioneditor.h"

#include <QFontDatabase>
#include <QImage>
#include <QtTest>

// The section box's column guide, found in what the box really draws: a
// faint upright line just after the last character a line may take.

namespace {

SectionEditor::Setup SetupOfWidth(int width)
{
    SectionEditor::Setup setup;
    setup.name = QStringLiteral("TEST");
    setup.box = QStringLiteral("txtTest");
    setup.formatButton = QStringLiteral("cmdTestFmt");
    setup.caption = QStringLiteral("Test");
    setup.width = width;
    setup.capacity = 10;
    setup.maxTyped = 2000;
    return setup;
}

// How far a colour lies from the box's background, 0 to 255 a channel.
int Distance(QRgb pixel, QRgb base)
{
    return std::max({std::abs(qRed(pixel) - qRed(base)), std::abs(qGreen(pixel) - qGreen(base)),
                     std::abs(qBlue(pixel) - qBlue(base))});
}

QImage Drawn(LimitedTextEdit* box)
{
    box->viewport()->repaint();
    QImage image = box->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    image.setDevicePixelRatio(1); // pixels, not logical points
    return image;
}

// The device-pixel columns of a row whose colour is not the background's.
QList<int> MarkedColumns(const QImage& image, int y, QRgb base)
{
    QList<int> columns;
    for (int x = 0; x < image.width(); ++x) {
        if (Distance(image.pixel(x, y), base) > 8)
            columns.append(x);
    }
    return columns;
}

// The rightmost column of a band of rows that holds ink as dark as text
// (the faint guide is not that dark).
int RightmostInk(const QImage& image, int top, int bottom, QRgb base, QRgb text)
{
    const int dark = Distance(text, base) / 2;
    int rightmost = -1;
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (Distance(image.pixel(x, y), base) > dark)
                rightmost = std::max(rightmost, x);
        }
    }
    return rightmost;
}

} // namespace

class TestSectionEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void boxUsesTheFixedPitchFont()
    {
        SectionEditor editor(SetupOfWidth(70));
        // The system's own fixed-pitch font where it names one.
        const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        if (IsFixedPitch(fixed))
            QCOMPARE(editor.Box()->font().family(), fixed.family());
        const QFontMetricsF metrics(editor.Box()->font());
        QCOMPARE(metrics.horizontalAdvance(u'i'), metrics.horizontalAdvance(u'M'));
        QCOMPARE(editor.Box()->GuideColumn(), 70);
    }

    void guideStandsAfterTheLastColumn_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("45") << 45;
        QTest::newRow("70") << 70;
    }

    // One faint line below the text, at the column the font puts it; a line
    // of exactly width characters ends before it, one more goes past it.
    void guideStandsAfterTheLastColumn()
    {
        QFETCH(int, width);
        SectionEditor editor(SetupOfWidth(width));
        editor.resize(1400, 400);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        LimitedTextEdit* box = editor.Box();
        const QRgb base = box->palette().color(QPalette::Base).rgb();
        const QRgb text = box->palette().color(QPalette::Text).rgb();
        const qreal ratio = box->viewport()->devicePixelRatioF();

        const QImage empty = Drawn(box);
        const int below = empty.height() / 2;
        const QList<int> marked = MarkedColumns(empty, below, base);
        QCOMPARE(marked.size(), qMax(1, qRound(ratio)));
        const int guide = marked.first();
        QCOMPARE(guide, qRound(box->GuideX() * ratio));
        const qreal advance = QFontMetricsF(box->font()).horizontalAdvance(u'0') * ratio;
        const qreal margin = box->document()->documentMargin() * ratio;
        QVERIFY(qAbs(guide - (margin + width * advance)) <= ratio);
        // Faint: nearer the background than the text.
        QVERIFY(Distance(empty.pixel(guide, below), base) < Distance(text, base) / 2);
        // The same column from top to bottom.
        QCOMPARE(MarkedColumns(empty, 1, base), marked);
        QCOMPARE(MarkedColumns(empty, empty.height() - 2, base), marked);

        const int lineBottom = int(QFontMetricsF(box->font()).height() * ratio + margin * 2);
        box->SetTextWhole(QString(width, u'M'));
        const int full = RightmostInk(Drawn(box), 0, lineBottom, base, text);
        QVERIFY2(full < guide && full > guide - advance - 1, qPrintable(QString::number(full)));
        box->SetTextWhole(QString(width + 1, u'M'));
        QVERIFY(RightmostInk(Drawn(box), 0, lineBottom, base, text) > guide);
    }

    void noGuideWithoutAColumn()
    {
        LimitedTextEdit box;
        box.resize(400, 200);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        const QImage image = Drawn(&box);
        QVERIFY(MarkedColumns(image, image.height() / 2, box.palette().color(QPalette::Base).rgb())
                    .isEmpty());
    }
};

QTEST_MAIN(TestSectionEditor)
#include "test_sectioneditor.moc"

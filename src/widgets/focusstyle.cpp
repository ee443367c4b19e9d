#include "widgets/focusstyle.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPainter>
#include <QStyleOption>

#include <cmath>

namespace {
// A check box or option button that is its indicator alone.
bool IsBareIndicator(const QStyleOption* option)
{
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    return button && button->text.isEmpty() && button->icon.isNull();
}

bool IsReadOnlyBox(const QWidget* widget)
{
    const auto* box = qobject_cast<const QLineEdit*>(widget);
    return box && box->isReadOnly();
}

// A ring in the highlight colour, two pixels wide, just inside rect.
void DrawRing(QPainter* painter, const QRect& rect, const QPalette& palette)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(QPen(palette.color(QPalette::Highlight), 2));
    painter->setBrush(Qt::NoBrush);
    painter->drawRoundedRect(QRectF(rect).adjusted(1, 1, -1, -1), 2, 2);
    painter->restore();
}

// Qt's raster engine hands a fill of 96 spans or more (a span is a run of
// pixels on one row) to the global thread pool in pieces and waits for
// them. For the few hundred pixels of a control's frame or groove, waking
// those threads costs far more than the fill, and on a busy machine each
// wait can take a scheduler's turn. An element drawn in tiles of fewer
// rows is filled on this thread alone.
constexpr int kTileSide = 64;
// A tile of the tab panel may be longer: the panel's fill is a plain
// rectangle, which Qt fills at once, and a line of its outline gives a tile
// one span a row or column. (Where two lines of one stroke meet in a tile
// Qt may still be handed more; that costs a wait, never a pixel.)
constexpr int kPanelTileSide = 95;
// An outline drawn into an image of its own comes as one stroke: its top
// and bottom lines together must stay short of that.
constexpr int kImageTileColumns = 47;
constexpr int kSplitSpans = 96;
// What a style may draw just outside an element's rect, in device pixels.
constexpr int kOutside = 16;

// The tiles, in device pixels, that drawing in rect is cut into: each
// piece of the paint's region that the drawing may reach, in bands of
// rows where it is tall and in columns where it is wide (a line drawn
// pixel by pixel hands Qt a span for each). Each tile lies within one
// piece, so that its clip is a plain rectangle, which costs Qt little to
// set. None where one drawing hands Qt few spans.
QList<QRect> DeviceTiles(const QPainter* painter, const QRect& rect, int rowsTall, int columnsWide)
{
    const QTransform toDevice = painter->deviceTransform();
    QRect reach = toDevice.mapRect(QRectF(rect))
                      .toAlignedRect()
                      .adjusted(-kOutside, -kOutside, kOutside, kOutside);
    if (painter->hasClipping())
        reach &= toDevice.mapRect(painter->clipBoundingRect()).toAlignedRect();
    const QPaintEngine* engine = painter->paintEngine();
    QRegion region = engine ? engine->systemClip() : QRegion();
    if (reach.width() < kSplitSpans &&
        reach.height() * std::max<qsizetype>(1, region.rectCount()) < kSplitSpans)
        return {};
    region = region.isEmpty() ? QRegion(reach) : region & reach;
    int spans = 0;
    for (const QRect& piece : region)
        spans += piece.height();
    const bool tall = spans >= kSplitSpans;
    const bool wide = reach.width() >= kSplitSpans;
    if (!tall && !wide)
        return {};
    QList<QRect> tiles;
    for (const QRect& piece : region) {
        const int rows = tall ? rowsTall : piece.height();
        const int columns = wide ? columnsWide : piece.width();
        for (int y = piece.top(); y <= piece.bottom(); y += rows) {
            for (int x = piece.left(); x <= piece.right(); x += columns)
                tiles.append(QRect(x, y, columns, rows) & piece);
        }
    }
    return tiles;
}

// Draws as draw does, tile by tile where one drawing would hand Qt many
// spans at once. Each tile is clipped out of the same drawing, so every
// pixel gets what the drawing in one piece gives it. Only under a
// whole-pixel scale (no rotation), where tiles fall on the painter's own
// whole coordinates.
template <typename Draw> void DrawInTiles(QPainter* painter, const QRect& rect, const Draw& draw)
{
    const QTransform toDevice = painter->deviceTransform();
    const double scale = toDevice.m22();
    const bool wholeScale = toDevice.type() <= QTransform::TxScale && scale >= 1 &&
                            scale == toDevice.m11() && scale == std::floor(scale);
    const QList<QRect> tiles =
        wholeScale ? DeviceTiles(painter, rect, kPanelTileSide, kPanelTileSide) : QList<QRect>();
    const QTransform fromDevice = toDevice.inverted();
    QList<QRect> clips;
    for (const QRect& tile : tiles) {
        const QRectF clip = fromDevice.mapRect(QRectF(tile));
        if (clip != QRectF(clip.toRect())) {
            clips.clear();
            break;
        }
        clips.append(clip.toRect());
    }
    if (clips.isEmpty()) {
        draw();
        return;
    }
    for (const QRect& clip : clips) {
        painter->save();
        painter->setClipRect(clip, Qt::IntersectClip);
        draw();
        painter->restore();
    }
}

// Whether every pixel of image is either untouched or wholly covered: laid
// over what stands below, it then gives exactly what drawing there would.
bool NoneHalfCovered(const QImage& image)
{
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (const QRgb* pixel = line; pixel != line + width; ++pixel) {
            const int alpha = qAlpha(*pixel);
            if (alpha != 0 && alpha != 255)
                return false;
        }
    }
    return true;
}

// Draws as draw does, tile by tile, into one image laid over the painter's
// device tile by tile, for an element that sets clips of its own while it
// draws (a clip of the painter would be replaced, the image's own bounds
// are not: each tile is drawn with the image's engine bounded to it). The
// image reaches as far as the painter's device around the element, so Qt
// ends and joins its lines there as it would on the device itself. Only
// where that gives the same pixels: at the device's own scale, with no
// clip, fading or blending of the painter's to repeat, and only if no pixel
// of the drawing is half covered (a drawing that covers what it draws on,
// as a scroll bar's groove does). Returns whether it drew.
template <typename Draw>
bool DrawInImageTiles(QPainter* painter, const QRect& rect, const Draw& draw)
{
    const QTransform toDevice = painter->deviceTransform();
    const QPaintEngine* engine = painter->paintEngine();
    const QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
    const bool plain = device && toDevice.type() <= QTransform::TxTranslate &&
                       toDevice.dx() == std::floor(toDevice.dx()) &&
                       toDevice.dy() == std::floor(toDevice.dy()) && !painter->hasClipping() &&
                       painter->opacity() == 1.0 &&
                       painter->compositionMode() == QPainter::CompositionMode_SourceOver;
    if (!plain)
        return false;
    const QRect whole = toDevice.mapRect(QRectF(rect))
                            .toAlignedRect()
                            .adjusted(-kOutside, -kOutside, kOutside, kOutside) &
                        QRect(0, 0, device->width(), device->height());
    QList<QRect> tiles;
    for (const QRect& tile : DeviceTiles(painter, rect, kTileSide, kImageTileColumns)) {
        if (tile.intersects(whole))
            tiles.append(tile & whole);
    }
    if (tiles.isEmpty())
        return false;
    QImage image(whole.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPaintEngine* onImage = image.paintEngine();
    for (const QRect& tile : tiles) {
        onImage->setSystemClip(QRegion(tile.translated(-whole.topLeft())));
        QPainter onTile(&image);
        onTile.setRenderHints(painter->renderHints());
        onTile.setFont(painter->font());
        onTile.setPen(painter->pen());
        onTile.setBrush(painter->brush());
        onTile.setBrushOrigin(painter->brushOrigin());
        onTile.setBackground(painter->background());
        onTile.setBackgroundMode(painter->backgroundMode());
        onTile.setLayoutDirection(painter->layoutDirection());
        onTile.setWorldTransform(toDevice * QTransform::fromTranslate(-whole.x(), -whole.y()));
        draw(&onTile);
    }
    onImage->setSystemClip(QRegion());
    if (!NoneHalfCovered(image))
        return false;
    const QTransform fromDevice = toDevice.inverted();
    for (const QRect& tile : tiles)
        painter->drawImage(fromDevice.map(QPointF(tile.topLeft())), image,
                           tile.translated(-whole.topLeft()));
    return true;
}
} // namespace

FocusStyle::FocusStyle(const QString& baseStyle) : QProxyStyle(baseStyle) {}

void FocusStyle::polish(QWidget* widget)
{
    if (widget->isWindow())
        widget->installEventFilter(this);
    QProxyStyle::polish(widget);
}

void FocusStyle::unpolish(QWidget* widget)
{
    widget->removeEventFilter(this);
    QProxyStyle::unpolish(widget);
}

bool FocusStyle::eventFilter(QObject* watched, QEvent* event)
{
    // The style's own focus marks are drawn from the first focus on, not
    // only once Tab has been pressed in the window. Showing a window clears
    // the flag that says so; it is set again as the window shows and comes
    // forward.
    const QEvent::Type type = event->type();
    if (type == QEvent::Show || type == QEvent::WindowActivate)
        static_cast<QWidget*>(watched)->setAttribute(Qt::WA_KeyboardFocusChange);
    return QProxyStyle::eventFilter(watched, event);
}

void FocusStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                               QPainter* painter, const QWidget* widget) const
{
    // The panel of a tab widget is as tall and wide as its pages, and
    // Fusion draws its outline pixel by pixel.
    if (element == PE_FrameTabWidget) {
        DrawInTiles(painter, option->rect,
                    [&] { DrawPrimitiveWhole(element, option, painter, widget); });
        return;
    }
    DrawPrimitiveWhole(element, option, painter, widget);
}

void FocusStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                    QPainter* painter, const QWidget* widget) const
{
    // Fusion clips as it draws a scroll bar's groove, so a long one is drawn
    // in tiles of an image.
    const auto draw = [&](QPainter* onTile) {
        QProxyStyle::drawComplexControl(control, option, onTile, widget);
    };
    if (control == CC_ScrollBar && DrawInImageTiles(painter, option->rect, draw))
        return;
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

void FocusStyle::DrawPrimitiveWhole(PrimitiveElement element, const QStyleOption* option,
                                    QPainter* painter, const QWidget* widget) const
{
    if ((element == PE_PanelLineEdit || element == PE_FrameLineEdit) && IsReadOnlyBox(widget)) {
        if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option)) {
            QStyleOptionFrame plain(*frame);
            plain.state &= ~State_HasFocus;
            QProxyStyle::drawPrimitive(element, &plain, painter, widget);
            return;
        }
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void FocusStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const
{
    if ((element == CE_CheckBox || element == CE_RadioButton) && IsBareIndicator(option)) {
        // Drawn here, not by the style, which would place the indicator at
        // the left edge instead of in the middle of its ring.
        const bool check = element == CE_CheckBox;
        QStyleOptionButton indicator(*qstyleoption_cast<const QStyleOptionButton*>(option));
        indicator.rect =
            subElementRect(check ? SE_CheckBoxIndicator : SE_RadioButtonIndicator, option, widget);
        drawPrimitive(check ? PE_IndicatorCheckBox : PE_IndicatorRadioButton, &indicator, painter,
                      widget);
        if (option->state & State_HasFocus)
            DrawRing(painter,
                     subElementRect(check ? SE_CheckBoxFocusRect : SE_RadioButtonFocusRect, option,
                                    widget),
                     option->palette);
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
    if (!(option->state & State_HasFocus))
        return;
    if (element == CE_TabBarTab)
        DrawRing(painter, option->rect.adjusted(2, 2, -2, -2), option->palette);
    // A multi-line box or a list, whose frame some styles draw alike with
    // and without the focus.
    else if (element == CE_ShapedFrame && qobject_cast<const QAbstractScrollArea*>(widget))
        DrawRing(painter, option->rect, option->palette);
}

QRect FocusStyle::subElementRect(SubElement element, const QStyleOption* option,
                                 const QWidget* widget) const
{
    const bool check = element == SE_CheckBoxIndicator || element == SE_CheckBoxFocusRect;
    const bool radio = element == SE_RadioButtonIndicator || element == SE_RadioButtonFocusRect;
    if (!(check || radio) || !IsBareIndicator(option))
        return QProxyStyle::subElementRect(element, option, widget);
    // The indicator in the middle of the room sizeFromContents gave it; the
    // focus ring around it.
    QRect indicator = QProxyStyle::subElementRect(
        check ? SE_CheckBoxIndicator : SE_RadioButtonIndicator, option, widget);
    indicator.moveCenter(option->rect.center());
    if (element == SE_CheckBoxIndicator || element == SE_RadioButtonIndicator)
        return indicator;
    return indicator.adjusted(-kFocusRingRoom, -kFocusRingRoom, kFocusRingRoom, kFocusRingRoom);
}

QSize FocusStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                   const QWidget* widget) const
{
    QSize needed = QProxyStyle::sizeFromContents(type, option, size, widget);
    if ((type == CT_CheckBox || type == CT_RadioButton) && IsBareIndicator(option))
        needed += QSize(2 * kFocusRingRoom, 2 * kFocusRingRoom);
    return needed;
}

void UseFocusStyle()
{
    if (qobject_cast<FocusStyle*>(QApplication::style()))
        return;
    QApplication::setStyle(new FocusStyle(QApplication::style()->name()));
}

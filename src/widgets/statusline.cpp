#include "widgets/statusline.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPaintEvent>

namespace {
// More than the texts a line shows by turns; past it the heights are
// measured afresh.
constexpr qsizetype kRememberedHeights = 16;
// The line's pictures kept: the empty line and a few lists of marked boxes.
constexpr qsizetype kRememberedPictures = 4;
} // namespace

void StatusLine::FillBackground(QPaintDevice* device, const QRegion& region) const
{
    // What Qt fills a label with when it fills its background itself.
    QPainter painter(device);
    const QBrush brush = label_->palette().brush(label_->backgroundRole());
    for (const QRect& rect : region)
        painter.fillRect(rect, brush);
}

StatusLine::StatusLine(QLabel* label, QWidget* parent) : QWidget(parent), label_(label)
{
    label_->setParent(this);
    // Opaque, in the colour of the window it stands on, so that a new text
    // repaints the line alone and not the window behind it. The line fills
    // its background itself, and only when the label draws: a kept picture
    // covers every pixel, and filling them first as well would write the
    // whole line twice.
    label_->setAttribute(Qt::WA_OpaquePaintEvent);
    label_->installEventFilter(this);
    QSizePolicy policy = label_->sizePolicy();
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// One line of text: what the line takes when nothing is marked. The height
// that a longer text needs comes from heightForWidth.
QSize StatusLine::sizeHint() const
{
    return {0, MeasuredHeight(QWIDGETSIZE_MAX)};
}

QSize StatusLine::minimumSizeHint() const
{
    return sizeHint();
}

int StatusLine::heightForWidth(int width) const
{
    return MeasuredHeight(width);
}

int StatusLine::MeasuredHeight(int width) const
{
    if (label_->font() != measuredFont_ || heights_.size() >= kRememberedHeights) {
        heights_.clear();
        measuredFont_ = label_->font();
    }
    const std::pair<int, QString> key(width, label_->text());
    const auto known = heights_.constFind(key);
    if (known != heights_.constEnd())
        return *known;
    const int height = label_->heightForWidth(width);
    heights_.insert(key, height);
    return height;
}

bool StatusLine::event(QEvent* event)
{
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange)
        heights_.clear();
    // The label's text changed: only a change of height reaches the window.
    if (event->type() == QEvent::LayoutRequest && heightForWidth(width()) != height())
        updateGeometry();
    return QWidget::event(event);
}

bool StatusLine::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != label_ || drawingLabel_)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::StyleChange:
    case QEvent::PaletteChange:
    case QEvent::FontChange:
    case QEvent::LayoutDirectionChange:
        pictures_.clear();
        break;
    case QEvent::Paint:
        if (const Picture* picture = KnownPicture()) {
            // Drawn whole; the painter keeps to the part being repainted.
            QPainter painter(label_);
            painter.drawImage(QPointF(0, 0), picture->image);
            if (picture->groundFrom < label_->width())
                painter.fillRect(QRect(picture->groundFrom, 0,
                                       label_->width() - picture->groundFrom, label_->height()),
                                 picture->ground);
            return true;
        }
        // The label draws this text itself, over its background; its
        // picture is taken once this paint is over (a widget cannot be
        // rendered while it paints).
        FillBackground(label_, static_cast<QPaintEvent*>(event)->region());
        QMetaObject::invokeMethod(this, &StatusLine::TakePicture, Qt::QueuedConnection);
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

const StatusLine::Picture* StatusLine::KnownPicture() const
{
    const QString text = label_->text();
    const QSize size = label_->size();
    const qreal ratio = label_->devicePixelRatioF();
    const bool enabled = label_->isEnabled();
    const bool active = label_->isActiveWindow();
    for (const Picture& picture : pictures_) {
        if (picture.text == text && picture.size == size && picture.ratio == ratio &&
            picture.enabled == enabled && picture.active == active)
            return &picture;
    }
    return nullptr;
}

void StatusLine::TakePicture()
{
    if (KnownPicture() || label_->size().isEmpty())
        return;
    if (pictures_.size() >= kRememberedPictures)
        pictures_.removeFirst();
    // The label draws itself, background and all, as it does on the screen.
    const qreal ratio = label_->devicePixelRatioF();
    QImage image(label_->size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    FillBackground(&image, QRegion(label_->rect()));
    drawingLabel_ = true;
    label_->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    drawingLabel_ = false;
    Picture picture{label_->text(),           label_->size(), ratio,           label_->isEnabled(),
                    label_->isActiveWindow(), image,          label_->width(), QColor()};
    KeepTextPart(picture);
    pictures_.append(picture);
}

void StatusLine::KeepTextPart(Picture& picture) const
{
    // The text seldom fills the line: the rest of it is drawn as a fill of
    // the background's colour, with no picture to read. Only at a whole
    // scale, where the cut falls on whole pixels of the window too.
    const QBrush brush = label_->palette().brush(label_->backgroundRole());
    const int scale = int(picture.ratio);
    if (brush.style() != Qt::SolidPattern || brush.color().alpha() != 255 || picture.ratio != scale)
        return;
    const QRgb ground = brush.color().rgb();
    const QImage& image = picture.image;
    int last = -1; // the last column holding more than the background
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = image.width() - 1; x > last; --x) {
            if (line[x] != ground) {
                last = x;
                break;
            }
        }
    }
    const int from = (last + scale) / scale; // in the label's own pixels
    if (from >= label_->width())
        return;
    picture.image = image.copy(0, 0, from * scale, image.height());
    picture.image.setDevicePixelRatio(picture.ratio);
    picture.groundFrom = from;
    picture.ground = brush.color();
}

void StatusLine::resizeEvent(QResizeEvent* event)
{
    label_->setGeometry(rect());
    QWidget::resizeEvent(event);
}

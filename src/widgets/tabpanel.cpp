#include "widgets/tabpanel.h"

#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QPaintEvent>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>
#include <QTabWidget>

#include <optional>

namespace {
// The middle of the panel a tab widget draws for its pages, where it is of
// one opaque colour.
std::optional<QColor> PanelMiddle(const QTabWidget* tabs)
{
    // The panel drawn small on its own; its middle is what the pages show.
    // Small enough that Qt's raster engine draws it at once: a fill of a
    // hundred lines or more is split over other threads, and a wait for
    // them on a busy machine would cost more than the drawing.
    constexpr int kSide = 24;
    QStyleOptionTabWidgetFrame option;
    option.initFrom(tabs);
    option.rect = QRect(0, 0, kSide, kSide);
    option.shape = QTabBar::RoundedNorth;
    QImage image(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    tabs->style()->drawPrimitive(QStyle::PE_FrameTabWidget, &option, &painter, tabs);
    painter.end();
    const QColor middle = image.pixelColor(kSide / 2, kSide / 2);
    if (middle.alpha() != 255)
        return std::nullopt;
    return middle;
}
} // namespace

QColor PanelColour(const QWidget* widget)
{
    for (const QWidget* parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
        if (const auto* tabs = qobject_cast<const QTabWidget*>(parent))
            return PanelMiddle(tabs).value_or(widget->palette().color(QPalette::Window));
    }
    return widget->palette().color(QPalette::Window);
}

namespace {
// Fills each page with the panel's colour before its children are drawn.
// The page's palette is left alone: its children would inherit the colour.
class OpaquePages : public QObject
{
public:
    explicit OpaquePages(QTabWidget* tabs) : QObject(tabs), tabs_(tabs)
    {
        tabs->installEventFilter(this);
        Refresh();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (watched == tabs_) {
            if (type == QEvent::Show || type == QEvent::StyleChange ||
                type == QEvent::PaletteChange)
                Refresh();
            return false;
        }
        if (type == QEvent::Paint) {
            auto* page = static_cast<QWidget*>(watched);
            QPainter painter(page);
            painter.fillRect(static_cast<QPaintEvent*>(event)->rect(), colour_);
        }
        return false;
    }

private:
    // Only where the panel is of one opaque colour can a page paint it.
    void Refresh()
    {
        const std::optional<QColor> middle = PanelMiddle(tabs_);
        colour_ = middle.value_or(QColor());
        for (int i = 0; i < tabs_->count(); ++i) {
            QWidget* page = tabs_->widget(i);
            page->removeEventFilter(this);
            page->setAttribute(Qt::WA_OpaquePaintEvent, middle.has_value());
            if (middle)
                page->installEventFilter(this);
        }
    }

public:
    // The colour page is painted in, if it is one of these tabs' pages and
    // paints itself.
    std::optional<QColor> ColourOf(const QWidget* page) const
    {
        if (!colour_.isValid() || !page->testAttribute(Qt::WA_OpaquePaintEvent) ||
            tabs_->indexOf(const_cast<QWidget*>(page)) < 0)
            return std::nullopt;
        return colour_;
    }

private:
    QTabWidget* tabs_;
    QColor colour_;
};
} // namespace

void PaintPagesOpaque(QTabWidget* tabs)
{
    new OpaquePages(tabs);
}

std::optional<QColor> PlainColourUnder(const QWidget* widget)
{
    const QWidget* parent = widget->parentWidget();
    // A class of its own may paint more than its background.
    if (!parent || parent->metaObject() != &QWidget::staticMetaObject ||
        parent->testAttribute(Qt::WA_StyledBackground))
        return std::nullopt;
    if (parent->autoFillBackground()) {
        const QBrush& brush = parent->palette().brush(parent->backgroundRole());
        if (brush.style() != Qt::SolidPattern || brush.color().alpha() != 255)
            return std::nullopt;
        return brush.color();
    }
    const QWidget* stack = parent->parentWidget();
    const auto* tabs = stack ? qobject_cast<const QTabWidget*>(stack->parentWidget()) : nullptr;
    if (!tabs)
        return std::nullopt;
    for (const QObject* child : tabs->children()) {
        if (const auto* pages = dynamic_cast<const OpaquePages*>(child))
            return pages->ColourOf(parent);
    }
    return std::nullopt;
}

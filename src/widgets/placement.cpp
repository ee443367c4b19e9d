#include "widgets/placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace {
// The room left between a screen and a window beside it.
constexpr int kGap = 8;

QRect AvailableFor(const QWidget* window)
{
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}
} // namespace

QMargins FrameOf(const QWidget* shownWindow)
{
    const QRect outer = shownWindow->frameGeometry();
    const QRect inner = shownWindow->geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

QRect Inside(QRect rect, const QRect& room)
{
    rect.moveLeft(std::max(room.left(), std::min(rect.left(), room.right() - rect.width() + 1)));
    rect.moveTop(std::max(room.top(), std::min(rect.top(), room.bottom() - rect.height() + 1)));
    return rect;
}

void FitOnScreen(QWidget* window, const QScreen* screen, const QMargins& frame)
{
    if (!screen)
        return;
    const QSize room = screen->availableGeometry().size().shrunkBy(frame);
    QSize size = window->size();
    if (size.width() <= room.width() && size.height() <= room.height())
        return;
    // A form cut in one direction takes a scroll bar across the other; the
    // window grows by it where the screen has the room, so that the form
    // need not scroll that way too.
    const int bar = window->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, window);
    if (size.height() > room.height())
        size.rwidth() += bar;
    if (size.width() > room.width())
        size.rheight() += bar;
    window->resize(size.boundedTo(room).expandedTo(window->minimumSizeHint()).boundedTo(room));
}

void KeepOnScreen(QWidget* window)
{
    const QScreen* screen = window->screen();
    if (!screen || !window->isVisible())
        return;
    const QMargins frame = FrameOf(window);
    FitOnScreen(window, screen, frame);
    const QRect outer(window->frameGeometry().topLeft(), window->size().grownBy(frame));
    const QRect inside = Inside(outer, screen->availableGeometry());
    if (inside.topLeft() != outer.topLeft())
        window->move(inside.topLeft());
}

namespace {
QRect FirstPlace(const QWidget* secondary, const QWidget* screenWindow, const QRect& room,
                 const QMargins& frame)
{
    const QSize size = secondary->size().grownBy(frame).boundedTo(room.size());
    const QRect beside = screenWindow->frameGeometry();
    // Right of the screen, left of it, under it, above it: the first of
    // these that the available area holds whole.
    const QRect sides[] = {
        QRect(QPoint(beside.right() + 1 + kGap, beside.top()), size),
        QRect(QPoint(beside.left() - kGap - size.width(), beside.top()), size),
        QRect(QPoint(beside.left(), beside.bottom() + 1 + kGap), size),
        QRect(QPoint(beside.left(), beside.top() - kGap - size.height()), size),
    };
    for (const QRect& side : sides) {
        if (room.contains(side))
            return side;
    }
    // No room beside it: over the screen at the top right of the area,
    // ending above the screen's buttons, or else under them.
    QRect over = Inside(QRect(QPoint(room.right() - size.width() + 1, room.top()), size), room);
    const QWidget* foot = screenWindow->findChild<QWidget*>(QString::fromLatin1(kFootButtonsName));
    if (!foot || !foot->isVisible())
        return over;
    const QRect buttons(foot->mapToGlobal(QPoint(0, 0)), foot->size());
    if (!over.intersects(buttons))
        return over;
    const int minHeight = std::min(size.height(), secondary->minimumSizeHint().height() +
                                                      frame.top() + frame.bottom());
    const int above = buttons.top() - kGap - over.top();
    if (above >= minHeight) {
        over.setHeight(std::min(above, size.height()));
        return over;
    }
    const int below = room.bottom() - buttons.bottom() - kGap;
    if (below >= minHeight) {
        over.moveTop(buttons.bottom() + 1 + kGap);
        over.setHeight(std::min(below, size.height()));
    }
    return over;
}
} // namespace

void PlaceBeside(QWidget* secondary, const QWidget* screenWindow, const std::optional<QPoint>& kept)
{
    if (secondary->isVisible())
        return;
    const QRect room = AvailableFor(screenWindow);
    if (room.isEmpty())
        return;
    const QMargins frame = FrameOf(screenWindow);
    QRect outer;
    if (kept) {
        outer = QRect(*kept, secondary->size().grownBy(frame).boundedTo(room.size()));
        outer = Inside(outer, room);
    } else {
        outer = FirstPlace(secondary, screenWindow, room, frame);
    }
    secondary->resize(outer.size().shrunkBy(frame));
    secondary->move(outer.topLeft());
}

BesidePlacer::BesidePlacer(QWidget* secondary, QWidget* screenWindow)
    : secondary_(secondary), screen_(screenWindow)
{}

void BesidePlacer::Place()
{
    if (secondary_->isVisible())
        return;
    // A hidden window keeps the place it was last shown at.
    PlaceBeside(secondary_, screen_, placed_ ? std::optional(secondary_->pos()) : std::nullopt);
    placed_ = true;
}

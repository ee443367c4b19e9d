#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

class QScreen;
class QWidget;

// Where windows stand on the screen.

// The frame the window manager draws around a shown window; windows that
// were never shown have none to measure, and are taken to get the same.
QMargins FrameOf(const QWidget* shownWindow);

// rect moved, not resized, to lie inside room as far as it can: its top
// left corner stays in room when rect is the larger.
QRect Inside(QRect rect, const QRect& room);

// Makes a window no larger than the screen's available area can hold with
// its frame; a window that fits keeps its size. Its form scrolls where it
// must (FormScroll).
void FitOnScreen(QWidget* window, const QScreen* screen, const QMargins& frame);

// Makes a shown window fit the available area of its screen with its frame,
// and moves it wholly onto it.
void KeepOnScreen(QWidget* window);

// Places a secondary window of a screen (a check report, a list) that is
// about to be shown. The first time it stands beside the screen, wholly on
// the available screen and clear of the screen's buttons (its child named
// "footButtons"), smaller where it must be; after that, kept holds where
// the user left it, and it comes back there, moved onto the screen where
// that is no longer wholly on it.
void PlaceBeside(QWidget* secondary, const QWidget* screenWindow,
                 const std::optional<QPoint>& kept);

// The same for a secondary window that lives on: it comes back where it
// stood when it was last shown.
class BesidePlacer
{
public:
    BesidePlacer(QWidget* secondary, QWidget* screenWindow);

    // Places the secondary window, which is about to be shown; one that is
    // shown stays where it is.
    void Place();

private:
    QWidget* secondary_;
    QWidget* screen_;
    bool placed_ = false;
};

// The name of the child that holds a screen's buttons.
inline constexpr char kFootButtonsName[] = "footButtons";

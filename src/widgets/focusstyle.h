#pragma once

#include <QProxyStyle>

// The style in use, with the keyboard focus always drawn where it is:
//
// - Styles such as Fusion draw a control's focus only after the Tab key has
//   moved it; here it is drawn however it came (a mnemonic, a click, the
//   program), so Space never toggles a box that nothing marks.
// - A check box or option button without a caption of its own is no more
//   than its indicator, on which some styles draw no focus at all; it gets
//   room around the indicator and a ring there in the highlight colour, as
//   do the focused tab of a tab bar and a focused multi-line box or list.
// - A read-only box is never drawn focused: it shows a value and takes no
//   typing, so it must not look like the box being typed in.
//
// The panel of a tab widget and long scroll bars are drawn in tiles, each
// filled on the screen's thread; the pixels are those of one drawing.
class FocusStyle : public QProxyStyle
{
    Q_OBJECT
public:
    // Wraps the style named (the application's unless given).
    explicit FocusStyle(const QString& baseStyle = QString());

    void polish(QWidget* widget) override;
    void unpolish(QWidget* widget) override;
    using QProxyStyle::polish;
    using QProxyStyle::unpolish;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override;
    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void DrawPrimitiveWhole(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                            const QWidget* widget) const;
};

// Puts a FocusStyle around the application's style, once.
void UseFocusStyle();

// The pixels the focus ring takes around a bare indicator, on each side.
inline constexpr int kFocusRingRoom = 3;

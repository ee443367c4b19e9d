#include "widgets/focusstyle.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOption>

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

#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QList>
#include <QString>
#include <QWidget>

#include <utility>

class QLabel;

// Holds a screen's word-wrapped foot line. A QLabel asks its parent's layout
// for a new geometry at every change of its text, and in a window's layout
// that lays out the whole window again. Here the label has no layout around
// it: the holder passes the request on only when the text's height at the
// present width changes, so a new text of the same height repaints the line
// alone. What is shown is the label itself, as before.
class StatusLine : public QWidget
{
    Q_OBJECT
public:
    // Takes label in as its only child.
    explicit StatusLine(QLabel* label, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The label's height for a text at a width, measured once: while a date
    // is typed the line takes turns between one text and the empty line,
    // and measuring a wrapped text lays it out.
    int MeasuredHeight(int width) const;

    // The label as it drew a text, kept for the texts the line shows by
    // turns, and drawn again from there: drawing a wrapped text lays it out
    // anew every time.
    struct Picture
    {
        QString text;
        QSize size;
        qreal ratio = 1;
        bool enabled = true;
        bool active = true; // the window's colours differ when it is not
        // The picture up to the last column with more than the background;
        // the rest of the line, from groundFrom on, is filled with ground.
        QImage image;
        int groundFrom = 0;
        QColor ground;
    };
    const Picture* KnownPicture() const;
    // Fills region of device as the label's own background would be.
    void FillBackground(QPaintDevice* device, const QRegion& region) const;
    void TakePicture();
    // Cuts picture to the part that holds text, where the background is of
    // one colour.
    void KeepTextPart(Picture& picture) const;

    QLabel* label_;
    mutable QHash<std::pair<int, QString>, int> heights_;
    mutable QFont measuredFont_;
    QList<Picture> pictures_;
    bool drawingLabel_ = false;
};

#pragma once

#include <QList>
#include <QPlainTextEdit>
#include <QTextBlock>

#include <functional>
#include <utility>

// True for the characters a text document keeps between its lines.
inline bool IsLineBreak(QChar c)
{
    return c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
}

// A multi-line box whose maximum length limits what the user types, pastes
// or drops, while text that the program puts in with SetTextWhole is taken
// whole, however long. A line break counts as two characters, as it does in
// the files (CR LF). A box that holds more than the maximum may be edited
// but does not grow.
class LimitedTextEdit : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit LimitedTextEdit(QWidget* parent = nullptr);

    void SetMaxTyped(int characters) { maxTyped_ = characters; }
    int MaxTyped() const { return maxTyped_; }

    // The box's text with CR LF line breaks, as the files hold it.
    QString Text() const;
    // Replaces the text; CR LF, lone LF and lone CR all become line breaks.
    void SetTextWhole(const QString& text);

    // Replaces the text as one step that Ctrl+Z takes back (Format uses it).
    // Like SetTextWhole it is not held to the maximum.
    void ReplaceTextUndoable(const QString& text);

    // The length that counts against the maximum: the length of Text().
    int CountedLength() const;

    // The document's raw text (separators between lines, every character as
    // typed). Taken once after each change and kept, so that the counters,
    // the mark and the limit of one keystroke share one copy.
    const QString& RawText() const;

    // Draws a faint upright line after the given column of the box's font,
    // so that a line's length can be judged by eye; 0 for none. Meant for a
    // fixed-pitch font, where every character takes the same width.
    void SetGuideColumn(int column);
    int GuideColumn() const { return guideColumn_; }
    // Where the guide is drawn, in viewport coordinates.
    int GuideX() const;

    // Where a block stands in the viewport, as the box draws it. Unlike the
    // cursor's rectangle it needs no line of the block shaped, which for a
    // long paragraph whose text just changed means shaping it all again.
    QRectF BlockPlace(const QTextBlock& block) const;
    // Where the text's origin stands in the viewport (scrolled).
    QPointF ContentOffset() const { return contentOffset(); }
    // The blocks in sight that reach into area (viewport coordinates), top
    // to bottom, each with its place.
    QList<std::pair<QTextBlock, QRectF>> BlocksIn(const QRect& area) const;

    // Draws over the text once the box has drawn it, for what the text's
    // own formats do not show (the spelling underlines, which as formats
    // would split every line into pieces laid out and drawn one by one);
    // given the painter on the viewport and the area being drawn.
    using OverPainter = std::function<void(QPainter& painter, const QRect& area)>;
    void SetOverPainter(OverPainter paint) { overPainter_ = std::move(paint); }

Q_SIGNALS:
    // A paste or a drop offered more counted characters than fitted.
    void InsertCut(bool dropped, int offered, int fitted);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // How many counted characters may replace the selection.
    int Room() const;
    void KeepDrawnGlyphs(const QRect& area);
    void NoteSeparators(int position, int added);

    // What the text last gave; the document's every change clears it.
    struct Taken
    {
        bool raw = false;
        bool text = false;
        bool weight = false;
        QString rawText;
        QString fileText;
        int counted = 0;
    };
    mutable Taken taken_;

    int maxTyped_ = 0; // 0: no limit
    // Whether a block may hold a line separator inside it (pasted text can
    // bring one); until then the counted length needs no walk over the text.
    bool maySeparateInside_ = false;
    bool dropping_ = false;
    int guideColumn_ = 0; // 0: no guide
    OverPainter overPainter_;
};

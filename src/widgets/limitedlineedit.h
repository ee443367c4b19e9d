#pragma once

#include <QLineEdit>

class QMenu;

// A one-line box with the two rules of the screens' boxes, kept in this one
// class so that other behaviour (spelling, say) can be added beside them:
//
// - Its maximum length limits what the user types, pastes, drops or enters
//   through an input method. Text that the program puts in with
//   SetTextWhole is shown whole, however long; such a box may be edited but
//   does not grow. QLineEdit's own maxLength is never used, since it would
//   cut the program's text too.
// - It can carry a mark: a note that says what Update will make of its text
//   (see widgets/boxmark.h).
class LimitedLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit LimitedLineEdit(QWidget* parent = nullptr);

    void SetMaxTyped(int characters) { maxTyped_ = characters; }
    int MaxTyped() const { return maxTyped_; }

    // Replaces the text, whole. The undo history starts afresh.
    void SetTextWhole(const QString& text);

    // Shows note as the box's mark, or clears the mark when note is empty.
    void SetMark(const QString& note);
    QString Mark() const { return mark_; }

    // Pastes the clipboard as far as the limit lets it.
    void PasteLimited();

    // The box's context menu, whose Paste keeps to the limit; the caller
    // owns it. Spelling adds its entries to this menu.
    QMenu* CreateContextMenu();

Q_SIGNALS:
    // A paste or a drop offered more characters than fitted.
    void InsertCut(bool dropped, int offered, int fitted);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // Where the box stands on one plain colour, it paints that colour under
    // itself, and Qt repaints a change in it without the window behind it.
    void FollowGround();

    // How many characters may replace the selection.
    int Room() const;
    // Inserts the start of text that fits; reports a cut.
    void InsertLimited(const QString& text, bool dropped);

    int maxTyped_ = 0; // 0: no limit
    QString mark_;
};

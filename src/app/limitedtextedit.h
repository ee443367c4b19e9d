#pragma once

#include <QPlainTextEdit>

// A multi-line box whose maximum length limits what the user types or
// pastes, while text that the program puts in with SetTextWhole is taken
// whole, however long. A line break counts as two characters, as it does in
// the files (CR LF).
class LimitedTextEdit : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit LimitedTextEdit(QWidget* parent = nullptr);

    void SetMaxTyped(int characters) { maxTyped_ = characters; }
    int MaxTyped() const { return maxTyped_; }

    // The box's text with CR LF line breaks, as the files hold it.
    QString Text() const;
    // Replaces the text; CR LF and lone LF both become line breaks.
    void SetTextWhole(const QString& text);

    // The length that counts against the maximum: the length of Text().
    int CountedLength() const;

private:
    void OnContentsChange(int position, int removed, int added);

    int maxTyped_ = 0; // 0: no limit
    int lengthBefore_ = 0;
    bool programmatic_ = false;
    bool trimming_ = false;
};

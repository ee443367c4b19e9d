#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class LimitedTextEdit;
class QLabel;
class QPushButton;

// One multi-line section of a screen, the page of its tab: an optional hint
// above, the box that limits what is typed, its Format button beside it, and
// under the box the counter of the lines its text takes when stored (and,
// when asked for, the position of the line being typed). The counters are
// labels only: a screen's values are read from the box, never from them.
class SectionEditor : public QWidget
{
    Q_OBJECT
public:
    struct Setup
    {
        QString name;         // names the counters: lblLines<name>, lblCurrentLine<name>
        QString box;          // the box's control name
        QString formatButton; // the Format button's control name
        QString caption;      // the tab's caption, which names the box
        QString hint;         // shown above the box and describes it; empty for none
        QString hintLabel;    // the hint's control name
        int width = 0;        // longest line the box's text is cut into
        int capacity = 0;     // lines the section holds
        int maxTyped = 0;     // characters the user may type into the box
        bool showCurrentLine = false;
    };

    explicit SectionEditor(const Setup& setup, QWidget* parent = nullptr);

    LimitedTextEdit* Box() const { return box_; }
    QPushButton* FormatButton() const { return format_; }
    // Puts a button of the section's own under the Format button.
    void AddSideButton(QPushButton* button);
    QLabel* LineCount() const { return count_; }
    // Null unless the setup asked for it.
    QLabel* CurrentLine() const { return current_; }

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QLabel* AddLabel(const QString& name, const QString& text);
    QLabel* AddCounter(const QString& name);
    // Gives the counters the colour of the panel they stand on.
    void ShowPanelColour();
    void ShowLineCount();
    void ShowCurrentLine();
    int BlockLines(const class QTextBlock& block) const;
    int LastBlockLines(const QTextBlock& block) const;
    void CountAllLines();
    void CountChange(int position, int removed, int added);

    int width_;
    int capacity_;
    LimitedTextEdit* box_ = nullptr;
    QPushButton* format_ = nullptr;
    class QVBoxLayout* side_ = nullptr;
    QLabel* count_ = nullptr;
    QLabel* current_ = nullptr;
    QColor panel_;
    // The stored lines of every typed line but the last, and how many
    // blocks the box had when they were counted.
    int linesBeforeLast_ = 0;
    int blockCount_ = 0;
    // Whether a typed line may hold a line separator of its own.
    bool mayHoldSeparators_ = false;
};

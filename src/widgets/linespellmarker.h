#pragma once

#include "spelling/wordsplitter.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QTimer>

class QLineEdit;
class SpellingService;

// Underlines the misspelt words of a one-line box, as SpellHighlighter does
// for a multi-line one. A line edit cannot draw character formats of its
// own, so a see-through layer on top of it lays out the same text in the
// same font with the spell-check underline and invisible letters, placed by
// the box's own cursor. The box itself, its limits, marks, mnemonic, focus
// and undo history stay untouched: any line edit can take it.
class LineSpellMarker : public QObject
{
    Q_OBJECT
public:
    LineSpellMarker(QLineEdit* edit, SpellingService& service);

    // The words underlined now.
    const QList<WordSpan>& Marked() const { return marked_; }
    // Runs the pending check at once instead of after the pause, asking the
    // dictionary itself.
    void CheckNow();
    // A check waiting for its pause, or words waiting for their verdicts.
    bool HasPendingCheck() const { return timer_.isActive() || awaiting_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Draws the verdicts known now; unknown words are checked after the pause.
    void Draw();
    // Hands the unknown words to the lookup thread; they are drawn when
    // their verdicts come.
    void RequestUnknown();

    QLineEdit* edit_;
    SpellingService& service_;
    QWidget* layer_;
    QTimer timer_;
    QSet<QString> unknownWords_;
    bool awaiting_ = false;
    QList<WordSpan> marked_;
};

#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class LimitedLineEdit;
class LimitedTextEdit;
class QComboBox;
class QLabel;
class QTimer;
class QWidget;

// The marks of one screen. Each watched box is marked while its text would
// not be stored as it reads (the note comes from the core's readers through
// noteOf), and one line at the foot of the screen lists the marked boxes by
// their labels (their accessible names), in the order they were watched.
// A paste or drop cut at a box's limit is told in a note just under that
// box (or above it, where the box's counters stand under it), never in a
// message box; the note goes at the box's next key or change, or after five
// seconds.
class MarkBoard : public QObject
{
    Q_OBJECT
public:
    using NoteOf = std::function<QString(const QString& control, const QString& text)>;

    // statusLine is the screen's foot line; the board owns its text.
    MarkBoard(QLabel* statusLine, NoteOf noteOf, QObject* parent = nullptr);

    void Watch(LimitedLineEdit* box);
    void Watch(LimitedTextEdit* box);
    void Watch(QComboBox* editableBox);

    // Asks every box for its note again, for a change the text does not show.
    void Refresh();

    // The labels of the marked boxes, in screen order.
    QStringList MarkedLabels() const;

    // "Pasted 2,004 characters; 500 fit".
    static QString CutNoteText(bool dropped, int offered, int fitted);

private:
    void Update(QWidget* box, const QString& text);
    void UpdateSoon(LimitedTextEdit* box);
    void UpdatePending();
    void ShowStatus();
    void ShowCutNote(QWidget* box, bool dropped, int offered, int fitted);

    QLabel* statusLine_;
    NoteOf noteOf_;
    QList<QWidget*> boxes_;
    QHash<QWidget*, bool> marked_;
    // A many-line box is asked for its note once its changes pause: the
    // note reads the whole text, and a key changes one line of it.
    QTimer* pause_ = nullptr;
    QList<QPointer<LimitedTextEdit>> pending_;
    QLabel* cutNote_ = nullptr;
    QPointer<QObject> cutNoteWatch_; // hides the note at the box's next key or change
};

inline const QString kMarkedBoxesHead = QStringLiteral("Check the marked boxes: ");

#pragma once

#include <QComboBox>
#include <QElapsedTimer>

// A drop-down list of class entries (a code right-aligned in four
// characters, a blank, the name) that finds an entry as the user types, in
// the closed box and in its open list: digits find the class of that code
// whatever blanks stand before it, letters find it by its name. Keys typed
// in quick succession add up to one search, which a pause or any other key
// ends; one letter pressed again moves on to the next class whose name
// begins with it.
//
// The list is as wide as its widest entry. That width is measured once when
// the entries, the font or the style change, not by Qt's own fitting, which
// measures every entry again 20 ms after each change and then has the whole
// window laid out again.
class ClassList : public QComboBox
{
    Q_OBJECT
public:
    explicit ClassList(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The size that shows the widest entry whole, as the style frames it.
    QSize FitEntries() const;
    // Measured again when next asked for.
    void EntriesChanged();

    // The position the text typed now leads to, from the position current;
    // -1 for none. Adds the text to the search under way.
    int Search(const QString& text, int current);

    QString typed_;
    QElapsedTimer sinceKey_;
    mutable QSize fitted_; // invalid until measured
};

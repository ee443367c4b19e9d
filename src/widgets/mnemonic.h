#pragma once

#include <QList>
#include <QSet>
#include <QString>

class QLabel;
class QWidget;

// A caption as it reads, without the & that marks its mnemonic letter (a
// doubled && stands for one &).
inline QString WithoutMnemonic(const QString& caption)
{
    QString plain;
    plain.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == u'&' && i + 1 < caption.size())
            ++i;
        plain.append(caption.at(i));
    }
    return plain;
}

// The mnemonic letter of a caption, lower case, or a null QChar when it has none.
QChar MnemonicOf(const QString& caption);

// The controls a mnemonic reaches: every button with a caption and every
// label with a box to focus, under root and outside the parts left out, in
// a fixed order (buttons first, then labels, each in the order of the tree).
QList<QWidget*> MnemonicControls(QWidget* root, const QList<QWidget*>& leaveOut = {});

// Gives each of those controls a mnemonic unique among them and the letters
// already taken: a caption that has one keeps it; otherwise the first free
// initial of a word, then any other free letter, then a free digit. A
// caption with nothing free takes a letter from a control that can move to
// another free one of its own; only when none can is it left without one.
// Labels that lead to the same box (a group's heading and its first item's
// label) need one letter between them. Only an & is added to the
// text; the accessible names stay the plain caption. Gives the letters taken.
QSet<QChar> AssignMnemonics(QWidget* root, QSet<QChar> taken = {},
                            const QList<QWidget*>& leaveOut = {});

// The labels under root (outside the parts left out) that lead to a box and
// have no mnemonic, while no other label of their box has one: those whose
// caption left no letter or digit free.
QList<QLabel*> LabelsWithoutMnemonic(QWidget* root, const QList<QWidget*>& leaveOut = {});

// Gives each of the labels a key of its own: Alt+Shift and a letter of its
// name (the initials of its words first) that is not in taken, or else any
// other letter not in taken. The key puts
// the focus in the label's box from anywhere in the window, bringing its tab
// to the front; the tooltips of the label and of the box tell it. Gives the
// letters taken.
QSet<QChar> AddShiftedMnemonics(QWidget* window, const QList<QLabel*>& labels,
                                QSet<QChar> taken = {});

// The key AddShiftedMnemonics gave a label, such as "Alt+Shift+C"; empty for none.
QString ShiftedMnemonicOf(const QLabel* label);

// Puts the focus in box, bringing every tab on the way to it to the front.
void FocusBox(QWidget* box);

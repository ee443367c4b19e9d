/*
 * Builds two top-level windows, one around a fixed HTML guide and one around a text put together
 * from the version, a folder and a dictionary. Their constructors lay out the widgets, and both
 * windows share the helpers below for closing by button or by Escape. The guide is complete once
 * constructed, while the About label stays empty until ShowFacts is called.
 */
#include "app/helpwindow.h"

#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
// Escape counts only without a modifier. Any other key is marked as not handled, as QWidget's own
// keyPressEvent does with keys it has no use for.
void CloseOnEscape(QWidget* window, QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        window->close();
    else
        event->ignore();
}

QPushButton* CloseButton(QWidget* window)
{
    // The window is the button's parent and deletes it. Both windows give their button the same
    // object name, so a search by name has to start from the right window.
    auto* close = new QPushButton(u"&Close"_s, window);
    close->setObjectName(u"cmdHelpClose"_s);
    // Outside a QDialog this is off unless set, and Enter would then not press the button that has
    // the focus.
    close->setAutoDefault(true);
    QObject::connect(close, &QPushButton::clicked, window, &QWidget::close);
    return close;
}
} // namespace

// Nothing ties the captions and keys named in this text to the widgets themselves: a button
// renamed elsewhere has to be renamed here too.
QString GuideHtml()
{
    return uR"html(<h3>Getting started</h3>
<p><b>A new author</b> begins with <b>Author Maintenance</b>: type your name, address and
contacts and press <b>Update</b>. The Author Number stays "(Not Valid)" until the publisher
gives you one; the author file is saved all the same.</p>
<p>Then <b>Program Maintenance</b>: type the program's name (up to 8 letters and digits) in the
Program box, fill in the tabs and press <b>Update</b>. <b>Get Program</b> opens a program
described before.</p>
<h3>The folder</h3>
<p>cfm keeps its files in the folder shown on the menu: author.qmb and one NAME.qmb for each
program. These are the files to send to the publisher. <b>Change Folder…</b> moves to another
folder.</p>
<h3>Checking</h3>
<p><b>Check</b> on the author and program screens lists what the publisher would refuse or
question in what the screen holds, and follows your typing; double-click a problem to go to
its box. On the command line, <tt>cfm check</tt> checks the files of the folder.</p>
<h3>Exports</h3>
<p><b>Export…</b> on the program screen writes the program as File_id.Diz text, JSON or PAD
XML; <b>Save FILE_ID.DIZ…</b> writes the FILE_ID.DIZ file.</p>
<h3>Keys</h3>
<p>F1 in a box tells what the publisher expects in it, and Shift+F1 lets you point at a box.
Alt and an underlined letter go to a box or press a button; Alt+1 to Alt+9 show the tabs of
the program screen, Ctrl+Tab the next one. Ctrl+S is Update, Escape leaves a screen, and
Shift+F10 opens the menu of a box.</p>)html"_s;
}

QString AboutText(const QString& folder, const QString& dictionary)
{
    // One call of arg with all three values fills the places in a single pass. With chained calls,
    // a folder named "a%3" would have its own "%3" replaced by the dictionary.
    return u"cfm %1\n\nPrepares the author file and the program description files that a "
           u"shareware catalogue publisher takes in.\n\nFree software under the MIT licence.\n\n"
           u"Folder: %2\nSpelling: %3"_s.arg(QStringLiteral(CFM_VERSION),
                                             QDir::toNativeSeparators(folder), dictionary);
}

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(u"cfmHelp"_s);
    setWindowTitle(u"cfm Help"_s);
    auto* layout = new QVBoxLayout(this);
    text_ = new QTextBrowser(this);
    text_->setObjectName(u"helpGuide"_s);
    text_->setAccessibleName(u"Guide"_s);
    text_->setHtml(GuideHtml());
    layout->addWidget(text_, 1);
    auto* foot = new QHBoxLayout;
    foot->addStretch(1);
    foot->addWidget(CloseButton(this));
    layout->addLayout(foot);
    // Sized by the font, so that large text gets a larger window: with an M 10 pixels wide it
    // opens at 400 by 340.
    const int em = fontMetrics().horizontalAdvance(u'M');
    resize(em * 40, em * 34);
}

QString HelpWindow::GuideText() const
{
    return text_->toPlainText();
}

void HelpWindow::keyPressEvent(QKeyEvent* event)
{
    CloseOnEscape(this, event);
}

AboutWindow::AboutWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(u"cfmAbout"_s);
    setWindowTitle(u"About cfm"_s);
    auto* layout = new QVBoxLayout(this);
    text_ = new QLabel(this);
    text_->setObjectName(u"aboutText"_s);
    // A folder name may hold characters such as < or &, which the label's default format could
    // take for markup.
    text_->setTextFormat(Qt::PlainText);
    text_->setWordWrap(true);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    layout->addWidget(text_, 1);
    auto* foot = new QHBoxLayout;
    foot->addStretch(1);
    QPushButton* close = CloseButton(this);
    foot->addWidget(close);
    layout->addLayout(foot);
    const int em = fontMetrics().horizontalAdvance(u'M');
    text_->setMinimumWidth(em * 28);
    // The label can take the focus too, as its text is selectable by keyboard; starting on the
    // button lets Enter close the window at once.
    close->setFocus();
}

void AboutWindow::ShowFacts(const QString& folder, const QString& dictionary)
{
    text_->setText(AboutText(folder, dictionary));
    text_->setAccessibleName(text_->text());
    // Comes after the new text is set, because the size is worked out from it.
    adjustSize();
}

QString AboutWindow::Text() const
{
    return text_->text();
}

void AboutWindow::keyPressEvent(QKeyEvent* event)
{
    CloseOnEscape(this, event);
}

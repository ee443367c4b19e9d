#include "app/limitedtextedit.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>

namespace {
bool IsLineBreak(QChar c)
{
    return c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
}
} // namespace

LimitedTextEdit::LimitedTextEdit(QWidget* parent) : QPlainTextEdit(parent)
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setTabChangesFocus(true);
    connect(document(), &QTextDocument::contentsChange, this, &LimitedTextEdit::OnContentsChange);
    connect(document(), &QTextDocument::contentsChanged, this,
            [this] { lengthBefore_ = CountedLength(); });
}

QString LimitedTextEdit::Text() const
{
    // The raw text keeps every character as typed (toPlainText would turn a
    // no-break space into a blank); the document's own separators between
    // lines become CR LF.
    const QString raw = document()->toRawText();
    QString text;
    text.reserve(raw.size() + raw.size() / 16);
    for (QChar c : raw) {
        if (IsLineBreak(c))
            text += QStringLiteral("\r\n");
        else
            text += c;
    }
    return text;
}

void LimitedTextEdit::SetTextWhole(const QString& text)
{
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    programmatic_ = true;
    setPlainText(plain);
    programmatic_ = false;
    lengthBefore_ = CountedLength();
}

int LimitedTextEdit::CountedLength() const
{
    return int(Text().size());
}

void LimitedTextEdit::OnContentsChange(int position, int /*removed*/, int added)
{
    if (programmatic_ || trimming_ || maxTyped_ <= 0 || added <= 0)
        return;
    // A box that already holds more than the maximum (text the program put
    // there) may not grow further, but may be edited within what it holds.
    const int allowed = std::max(maxTyped_, lengthBefore_);
    const int excess = CountedLength() - allowed;
    if (excess <= 0)
        return;
    // Take the excess off the end of what was just inserted, in one edit
    // that undo takes back together with the insertion. A line break counts
    // two.
    const int end = std::min(position + added, document()->characterCount() - 1);
    QTextCursor cursor(document());
    cursor.setPosition(position);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    const QString inserted = cursor.selectedText();
    int cut = 0;
    int weight = 0;
    while (cut < inserted.size() && weight < excess) {
        ++cut;
        weight += IsLineBreak(inserted.at(inserted.size() - cut)) ? 2 : 1;
    }
    trimming_ = true;
    cursor.setPosition(end - cut);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    cursor.joinPreviousEditBlock();
    cursor.removeSelectedText();
    cursor.endEditBlock();
    trimming_ = false;
    lengthBefore_ = CountedLength();
}

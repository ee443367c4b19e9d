/*
 * Splits JSON text into its top-level values by tracking only quotes, escapes and bracket depth;
 * what stands inside a value is not checked here. Next tells an array from a lone value on its
 * first call, and on later calls wants a comma or the closing bracket before ReadValue collects
 * another value. They share buffer_ and at_, the next unread byte in it; offset_ + at_ is the
 * position in the whole text that some errors quote.
 */
#include "exports/jsonstream.h"

#include <QIODevice>

namespace {
constexpr qint64 kChunk = 1 << 16;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
} // namespace

// Drops the bytes before at_ and adds their number to offset_, so that offset_ + at_ stays the
// same across a refill. An empty read counts as the end of the text.
bool JsonElementReader::Fill()
{
    if (at_ > 0) {
        offset_ += at_;
        buffer_.remove(0, at_);
        at_ = 0;
    }
    const QByteArray more = device_.read(kChunk);
    buffer_ += more;
    return !more.isEmpty();
}

char JsonElementReader::Peek()
{
    for (;;) {
        while (at_ < buffer_.size() && IsBlank(buffer_.at(at_)))
            ++at_;
        if (at_ < buffer_.size())
            return buffer_.at(at_);
        if (!Fill())
            return 0;
    }
}

// Sets done_ as well, which makes an error final: a later Next returns Error again without reading
// on.
JsonElementReader::Step JsonElementReader::Fail(const QString& error)
{
    error_ = error;
    done_ = true;
    return Step::Error;
}

// One value from at_: an object or array to its matching close, with the
// strings in it passed over whole, or a bare word or number to the next
// comma, bracket or blank.
JsonElementReader::Step JsonElementReader::ReadValue(QByteArray& element)
{
    const qint64 start = offset_ + at_;
    qsizetype from = at_;
    element.clear();
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (;;) {
        // The limit is tested whenever the buffer runs out, so element never passes limit_ by more
        // than one chunk. inString, escaped and depth live outside the loop, so a chunk may end
        // inside a string or right after a backslash.
        if (at_ == buffer_.size()) {
            element.append(buffer_.constData() + from, at_ - from);
            if (element.size() > limit_)
                return Fail(QStringLiteral("object %1 is larger than %2 MB, more than any file "
                                           "cfm reads can give")
                                .arg(count_ + 1)
                                .arg(limit_ / (1024 * 1024)));
            buffer_.clear();
            // Fill adds nothing to offset_ while at_ is 0, so the bytes taken are counted here: a
            // value that starts at 10 with 65526 bytes taken gives 65536.
            offset_ = start + element.size();
            at_ = from = 0;
            if (!Fill()) {
                if (depth == 0 && !inString && !element.isEmpty())
                    return Step::Element;
                return Fail(
                    QStringLiteral("not JSON: the text ends inside object %1").arg(count_ + 1));
            }
        }
        const char c = buffer_.at(at_);
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            ++at_;
            continue;
        }
        if (depth == 0 && (c == ',' || c == ']' || c == '}' || IsBlank(c)) && at_ > from)
            break;
        // Stepping before the bracket tests keeps the closing bracket in the value. For {"a":[1]}
        // depth goes 1, 2, 1, 0 and the loop ends after the last brace.
        ++at_;
        if (c == '"')
            inString = true;
        else if (c == '{' || c == '[')
            ++depth;
        else if ((c == '}' || c == ']') && --depth == 0)
            break;
    }
    element.append(buffer_.constData() + from, at_ - from);
    if (element.size() > limit_)
        return Fail(QStringLiteral("object %1 is larger than %2 MB, more than any file cfm "
                                   "reads can give")
                        .arg(count_ + 1)
                        .arg(limit_ / (1024 * 1024)));
    ++count_;
    return Step::Element;
}

JsonElementReader::Step JsonElementReader::Next(QByteArray& element)
{
    if (done_)
        return error_.isEmpty() ? Step::End : Step::Error;
    if (!started_) {
        started_ = true;
        const char first = Peek();
        if (first == 0)
            return Fail(QStringLiteral("not JSON: the text is empty"));
        array_ = first == '[';
        if (!array_) {
            const Step step = ReadValue(element);
            // Peek has passed the blanks by the time the position is quoted: {} {} is reported at
            // character 3, counted from 0.
            if (step == Step::Element && Peek() != 0)
                return Fail(QStringLiteral("not JSON: more follows the object at character %1")
                                .arg(offset_ + at_));
            done_ = true;
            return step;
        }
        ++at_;
        if (Peek() == ']') {
            ++at_;
            done_ = true;
            return Peek() == 0 ? Step::End
                               : Fail(QStringLiteral("not JSON: more follows the array"));
        }
        return ReadValue(element);
    }
    const char next = Peek();
    if (next == ']') {
        ++at_;
        done_ = true;
        return Peek() == 0 ? Step::End : Fail(QStringLiteral("not JSON: more follows the array"));
    }
    if (next != ',')
        return Fail(next == 0 ? QStringLiteral("not JSON: the array is not closed")
                              : QStringLiteral("not JSON: a comma or ] is missing at character %1")
                                    .arg(offset_ + at_));
    ++at_;
    if (Peek() == 0)
        return Fail(QStringLiteral("not JSON: the array is not closed"));
    return ReadValue(element);
}

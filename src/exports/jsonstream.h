#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

// Reads the JSON that the export writes (one object, or an array of them)
// from a device as a stream: each top-level value is handed over on its
// own, as its bytes, so that an input of any length is read with the memory
// of one value. A value may be at most elementLimit bytes.
class JsonElementReader
{
public:
    JsonElementReader(QIODevice& device, qint64 elementLimit)
        : device_(device), limit_(elementLimit)
    {}

    enum class Step { Element, End, Error };
    // The next value: Element with its bytes in element, End when there is
    // none left, Error (see Error()) when the text is not such JSON.
    Step Next(QByteArray& element);

    // Whether the text is an array; known after the first Next.
    bool IsArray() const { return array_; }
    // The number of values handed over so far.
    qint64 Count() const { return count_; }
    QString Error() const { return error_; }

private:
    bool Fill();
    // The next byte that is not white space, without taking it; 0 at the end.
    char Peek();
    Step Fail(const QString& error);
    Step ReadValue(QByteArray& element);

    QIODevice& device_;
    qint64 limit_;
    QByteArray buffer_;
    qsizetype at_ = 0;
    qint64 offset_ = 0; // of buffer_'s first byte in the text
    bool started_ = false;
    bool array_ = false;
    bool done_ = false;
    qint64 count_ = 0;
    QString error_;
};

#include "cli/clioutput.h"

#include <cstdio>

namespace {
void Write(std::FILE* stream, const QByteArray& bytes)
{
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
    std::fflush(stream);
}
} // namespace

void WriteOut(const QByteArray& bytes)
{
    Write(stdout, bytes);
}

void WriteOut(const QString& text)
{
    Write(stdout, text.toUtf8());
}

void WriteErr(const QString& text)
{
    Write(stderr, text.toUtf8());
}

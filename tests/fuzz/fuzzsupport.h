#pragma once

#include "core/messenger.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// A broken invariant stops the fuzzer, which keeps the input that broke it.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: invariant broken: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

// Keeps the messages of one call and answers every question with answer.
class FuzzMessenger : public Messenger
{
public:
    void Show(const QString& text) override { messages.append(text); }
    bool AskYesNo(const QString& text, Default) override
    {
        questions.append(text);
        return answer;
    }

    QStringList messages;
    QStringList questions;
    bool answer = false;
};

// The closing box of a reading whose messages were cut short.
inline bool IsCountOfLeftOut(const QString& message, const QString& fileName)
{
    const QString end = QStringLiteral(" about ") + fileName + QStringLiteral(" not shown");
    bool ok = false;
    if (message == QStringLiteral("1 more message") + end)
        return true;
    const QString tail = QStringLiteral(" more messages") + end;
    return message.endsWith(tail) && message.chopped(tail.size()).toLongLong(&ok) > 1 && ok;
}

inline QByteArray FuzzBytes(const std::uint8_t* data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// One directory for the whole run; each input replaces the file in it. A
// save syncs the file to the disk, so a memory file system is used where
// there is one: on a disk the syncs would take most of the time.
inline const QString& FuzzDirectory()
{
    static const QString parent = QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                                      ? QStringLiteral("/dev/shm")
                                      : QDir::tempPath();
    static QTemporaryDir dir(QDir(parent).filePath(QStringLiteral("cfm-fuzz-XXXXXX")));
    if (!dir.isValid())
        std::abort();
    static const QString path = dir.path();
    return path;
}

inline void FuzzWriteFile(const QString& name, const QByteArray& bytes)
{
    QFile file(QDir(FuzzDirectory()).filePath(name));
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(file.write(bytes) == bytes.size());
}

inline QByteArray FuzzReadFile(const QString& name)
{
    QFile file(QDir(FuzzDirectory()).filePath(name));
    FUZZ_CHECK(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

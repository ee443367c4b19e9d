#include "cli/outputfile.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString SystemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

bool OutputFile::Open(const QString& path, QString* error)
{
    // A link is followed, so that the link stays and its target is replaced.
    const QFileInfo given(path);
    const QString target = given.isSymLink() && !given.canonicalFilePath().isEmpty()
                               ? given.canonicalFilePath()
                               : path;
    const QByteArray name = QFile::encodeName(target);
    struct stat status;
    if (::stat(name.constData(), &status) == 0) {
        if (S_ISDIR(status.st_mode)) {
            *error = SystemReason(EISDIR);
            return false;
        }
        // Opening without waiting: a named pipe that nobody reads is
        // refused at once rather than hanging the command.
        const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC |
                                                    (S_ISREG(status.st_mode) ? O_APPEND : 0));
        if (fd < 0) {
            *error = SystemReason(errno);
            return false;
        }
        if (!S_ISREG(status.st_mode)) {
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
            direct_ = std::make_unique<QFile>();
            if (!direct_->open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered,
                               QFileDevice::AutoCloseHandle)) {
                ::close(fd);
                *error = direct_->errorString();
                return false;
            }
            return true;
        }
        // The regular file may be written: it is replaced whole below.
        ::close(fd);
    }
    replaced_ = std::make_unique<QSaveFile>(target);
    if (!replaced_->open(QIODevice::WriteOnly)) {
        *error = replaced_->errorString();
        return false;
    }
    return true;
}

QIODevice& OutputFile::Device()
{
    if (direct_)
        return *direct_;
    return *replaced_;
}

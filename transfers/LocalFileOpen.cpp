/*
 * Opens a path as a plain descriptor, checks what it got, and only then hands it to the caller's
 * QFile. The two public functions differ in the flags and mode they pass to OpenDescriptor, which
 * owns the descriptor until the QFile has taken it over.
 */
#include "transfers/LocalFileOpen.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool OpenDescriptor(QFile& io_file, const QString& i_path, int i_flags, QIODevice::OpenMode i_mode,
                    QString* o_error) {
    const QByteArray path = QFile::encodeName(i_path);
    // Non-blocking only for the open itself: a FIFO without a partner fails or opens at once.
    const int fd = ::open(path.constData(), i_flags | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (o_error)
            *o_error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    struct stat info;
    // The check is made on the open descriptor, not on the path, so the file checked is the file
    // opened even if the path is replaced meanwhile.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        if (o_error)
            *o_error = "Not a regular file";
        return false;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        (void)::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    io_file.setFileName(i_path);
    // With AutoCloseHandle a successful open passes the descriptor to io_file; after a failure it
    // is still ours to close.
    if (!io_file.open(fd, i_mode, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        if (o_error)
            *o_error = io_file.errorString();
        return false;
    }
    return true;
}

} // namespace

bool OpenRegularFileForReading(QFile& io_file, const QString& i_path, QString* o_error) {
    return OpenDescriptor(io_file, i_path, O_RDONLY, QIODevice::ReadOnly, o_error);
}

bool OpenRegularFileForAppending(QFile& io_file, const QString& i_path, bool i_createOnly, QString* o_error) {
    // O_EXCL makes the open fail on an existing path instead of appending to it.
    const int flags = O_WRONLY | O_APPEND | O_CREAT | (i_createOnly ? O_EXCL : 0);
    if (!OpenDescriptor(io_file, i_path, flags,
                        QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered, o_error))
        return false;
    // Opened from a descriptor, the device starts at 0; appends go to the end all the same.
    io_file.seek(io_file.size());
    return true;
}

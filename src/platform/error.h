#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

namespace platform {

/// The base of every exception of the system: a message for the user and a class name for the log.
class Error : public std::exception {
public:
    explicit Error(const QString& message) : message_(message), utf8_(message.toUtf8()) {}

    const QString& Message() const { return message_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
};

/// A file or folder could not be read, written, moved or created.
class FileError : public Error {
public:
    using Error::Error;
};

/// A write found no room: the disk, or the user's share of it, is full, or the file would grow beyond the
/// largest size that the system allows.
class DiskFull : public FileError {
public:
    using FileError::FileError;
};

/// Something that the user has to install or set up is missing. The message says what, and where to set it,
/// and is shown as it stands.
class SetupMissing : public Error {
public:
    using Error::Error;
};

/// The message of any exception.
QString MessageOf(const std::exception& error);

/// The exception's class name without its namespace, for the log.
QString ClassNameOf(const std::exception& error);

}  // namespace platform

#pragma once

#include <QString>

#include <stdexcept>

namespace torvane {

// The one error type of the project: carries the message the error box shows.
// Thrown by any failing file, picture, sound or media operation; caught by the
// application object, which shows it and goes on with the next event.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message)
        : std::runtime_error(message.toStdString()), mMessage(message)
    {
    }
    const QString& message() const { return mMessage; }

private:
    QString mMessage;
};

// The class library's message for a failed file operation, from the system's
// error code (errno): "File not found", "File access denied", "Disk full",
// "Too many open files", "Invalid filename", else "I/O error <code>". Always
// English, whatever the system's language: a message is never half
// translated.
QString messageSysteme(int code);

} // namespace torvane

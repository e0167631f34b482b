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

} // namespace torvane

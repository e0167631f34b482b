/*
 * Turns a caught exception into display text: a torvane::Error's message, else what() in the local
 * 8-bit encoding.
 */
#include "widgets/guarded.h"

#include "level/error.h"

namespace widgets {

QString errorMessage(const std::exception& error)
{
    if (const auto* ours = dynamic_cast<const torvane::Error*>(&error))
        return ours->message();
    return QString::fromLocal8Bit(error.what());
}

} // namespace widgets

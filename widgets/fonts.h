#pragma once

#include <QFont>
#include <QString>

#include <thread>

namespace widgets {

// Maps the forms' "MS Sans Serif" and "Arial" onto installed metric-compatible
// free fonts. Call once after the application object exists.
void installFontSubstitutions();

// Fontconfig's own start (reading its configuration files and font caches)
// run on a worker thread, so that it overlaps the application object's
// connection to the display instead of holding up the first text the window
// measures. Make it first thing in main, before the application object, and
// wait() before any widget is built: Qt's first font look-up then finds
// fontconfig ready. Fontconfig installs its configuration atomically, so a
// look-up that came early would only repeat the work, not break it.
class FontconfigWarmUp {
public:
    FontconfigWarmUp();
    ~FontconfigWarmUp();
    FontconfigWarmUp(const FontconfigWarmUp&) = delete;
    FontconfigWarmUp& operator=(const FontconfigWarmUp&) = delete;

    void wait();

private:
    std::thread mWorker;
};

// A form's font as the forms give it: a family, a size in pixels, bold or not.
QFont police(const QString& famille, int pixels, bool gras = false);

} // namespace widgets

#pragma once

#include <QTemporaryDir>

#include <array>
#include <ostream>

namespace testsupport {

// The build's own module, named: main() starts with it. The programs' rule,
// lib/ beside their folder, would find it too (build/tests/../lib is
// build/lib); naming it leaves that rule to its own case.
void useBuiltMediaModule();

// How a machine may lack a usable media module.
enum class NoModule { Missing, Empty, Garbage, NoEntryPoint };
inline constexpr std::array<NoModule, 4> noModuleCases{NoModule::Missing, NoModule::Empty,
                                                        NoModule::Garbage, NoModule::NoEntryPoint};
const char* label(NoModule c);
inline void PrintTo(NoModule c, std::ostream* os)
{
    *os << label(c);
}

// While it lives, the media players' next decoders come from such a module
// (a file of its own folder); then the build's module again.
class WithoutMediaModule {
public:
    explicit WithoutMediaModule(NoModule c);
    ~WithoutMediaModule();
    WithoutMediaModule(const WithoutMediaModule&) = delete;
    WithoutMediaModule& operator=(const WithoutMediaModule&) = delete;

private:
    QTemporaryDir mDir;
};

// While it lives, the media players' next decoders are stand-ins
// (tests/mediamodule/standin.cpp): each plays any file for a tenth of a
// second, tells its news from its own work and goes on with itself after
// each report (ending the program if it was deleted there), and once a file
// has played, follows the next file named with the first one's end of stream.
// Then the build's module again.
class WithStandInDecoders {
public:
    WithStandInDecoders();
    ~WithStandInDecoders();
    WithStandInDecoders(const WithStandInDecoders&) = delete;
    WithStandInDecoders& operator=(const WithStandInDecoders&) = delete;
};

} // namespace testsupport

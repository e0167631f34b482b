#pragma once

#include <QTemporaryDir>

#include <array>
#include <ostream>

namespace testsupport {

// The test programs live apart from the programs, so they name the module
// their media players load: main() gives them the build's own.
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

} // namespace testsupport

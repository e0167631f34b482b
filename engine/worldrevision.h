#pragma once

#include <cstdint>

namespace engine {

// A counter bumped by every change that can alter a picture of any scene:
// an object added, removed, moved, turned, shown, hidden or reshaped, a
// light or camera set, a material or a library changed. A view that finds
// it where its last frame left it would draw the same picture again. Each
// change returns the value it brought the counter to: a number no earlier
// change had. GUI thread only, as the scenes are.
//
// The layout counter follows every change but an object turning in place
// (a sphere about its centre, carrying nothing): such a turn leaves every
// object's bounds where they were, so what a view keeps or culls stays the
// same.
namespace detail {
inline std::uint64_t worldRevision = 0;
inline std::uint64_t layoutRevision = 0;
}
inline std::uint64_t worldRevision() { return detail::worldRevision; }
inline std::uint64_t layoutRevision() { return detail::layoutRevision; }
inline std::uint64_t worldChanged()
{
    ++detail::layoutRevision;
    return ++detail::worldRevision;
}
inline std::uint64_t worldTurnedInPlace() { return ++detail::worldRevision; }

} // namespace engine

#pragma once

#include <cstdint>

namespace engine {

// A counter bumped by every change that can alter a picture of any scene:
// an object added, removed, moved, turned, shown, hidden or reshaped, a
// light or camera set, a material or a library changed. A view that finds
// it where its last frame left it would draw the same picture again.
// GUI thread only, as the scenes are.
namespace detail {
inline std::uint64_t worldRevision = 0;
}
inline std::uint64_t worldRevision() { return detail::worldRevision; }
inline void worldChanged() { ++detail::worldRevision; }

} // namespace engine

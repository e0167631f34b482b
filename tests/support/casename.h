#pragma once

#include <string>

namespace testsupport {

// A table row's label as GoogleTest takes a case name: anything but a
// letter or a digit becomes an underscore.
std::string caseName(std::string label);

} // namespace testsupport

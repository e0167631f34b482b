#pragma once

namespace testsupport {

// User and system time so far, in seconds, of the process (RUSAGE_SELF) or
// of the calling thread (RUSAGE_THREAD).
double cpuSeconds(int who);

} // namespace testsupport

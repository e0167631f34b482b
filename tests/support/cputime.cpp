/*
 * Reads getrusage for `who` and adds up its user and system times.
 */
#include "support/cputime.h"

#include <sys/resource.h>

namespace testsupport {

double cpuSeconds(int who)
{
    rusage u{};
    getrusage(who, &u);
    // Seconds and microseconds are summed apart: 1.6 s user plus 0.7 s system gives 2 + 1.3 = 3.3.
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

} // namespace testsupport

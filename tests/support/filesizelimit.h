#pragma once

#include <sys/resource.h>

namespace testsupport {

// Lowers the largest file this process may write for the object's lifetime:
// a write beyond it fails (EFBIG) as on a full disk, whoever runs the tests.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit mBefore{};
    void (*mSignal)(int) = nullptr;
};

} // namespace testsupport

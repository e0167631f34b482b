#pragma once

#include <memory>

namespace engine {

// The one audio output of the process (OpenAL device and context), shared by
// the sound manager and the buffers of the samples: it closes when the last
// of them lets it go. The null driver's output, which goes nowhere, is kept
// paused: its mixing thread would cost a few hundredths of a core for
// nobody, and the sources played on it keep their state all the same.
class SoundDevice {
public:
    // The open device, or nullptr when no audio output can be opened.
    static std::shared_ptr<SoundDevice> open();
    ~SoundDevice();
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;

    // Makes this device's context the current one before an OpenAL call.
    void makeCurrent() const;

private:
    SoundDevice(void* device, void* context) : mDevice(device), mContext(context) {}
    void* mDevice;
    void* mContext;
};

} // namespace engine

/*
 * Opens the process's single OpenAL device and context on first demand and hands out shared
 * ownership of them, so that later callers get the same object while any holder lives. When the
 * output reports the no-output name, the device is paused through the pause extension if the
 * driver offers it. The destructor unbinds the context, destroys it, then closes the device.
 */
#include "engine/sounddevice.h"

#include <AL/alc.h>
#include <AL/alext.h>

#include <cstring>

namespace engine {

namespace {

bool goesNowhere(ALCdevice* device)
{
    // OpenAL Soft's null driver names its output so; the plain device
    // specifier is the library's own name.
    const ALCchar* name = alcGetString(device, alcIsExtensionPresent(nullptr, "ALC_ENUMERATE_ALL_EXT")
                                                   ? ALC_ALL_DEVICES_SPECIFIER
                                                   : ALC_DEVICE_SPECIFIER);
    return name && std::strcmp(name, "No Output") == 0;
}

} // namespace

std::shared_ptr<SoundDevice> SoundDevice::open()
{
    // Weak, so that the cache never keeps the device open by itself: once every holder lets go,
    // the next call opens a fresh device.
    static std::weak_ptr<SoundDevice> shared;
    if (auto d = shared.lock())
        return d;
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device)
        return nullptr;
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context)
            alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    if (goesNowhere(device) && alcIsExtensionPresent(device, "ALC_SOFT_pause_device")) {
        void* pause = alcGetProcAddress(device, "alcDevicePauseSOFT");
        if (pause)
            reinterpret_cast<LPALCDEVICEPAUSESOFT>(pause)(device);
    }
    std::shared_ptr<SoundDevice> d(new SoundDevice(device, context));
    shared = d;
    return d;
}

SoundDevice::~SoundDevice()
{
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(mContext));
    alcCloseDevice(static_cast<ALCdevice*>(mDevice));
}

void SoundDevice::makeCurrent() const
{
    if (alcGetCurrentContext() != mContext)
        alcMakeContextCurrent(static_cast<ALCcontext*>(mContext));
}

} // namespace engine

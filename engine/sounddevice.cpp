#include "engine/sounddevice.h"

#include <AL/alc.h>

namespace engine {

std::shared_ptr<SoundDevice> SoundDevice::open()
{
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

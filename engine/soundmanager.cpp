/*
 * Owns the shared device, a fixed pool of OpenAL sources and the list of registered emitters.
 * takeSource hands out sources from a free stack, and giveSource stops and unbinds a source before
 * pushing it back. update moves the listener to its object, then for each started emitter either
 * stops it once the clock passes its end or moves its source. The destructor stops every emitter
 * and clears its manager pointer, so a later emitter destruction does not touch this manager.
 */
#include "engine/soundmanager.h"

#include <AL/al.h>

#include <algorithm>
#include <chrono>

#include "engine/sceneobject.h"
#include "engine/sounddevice.h"
#include "engine/soundemitter.h"

namespace engine {

SoundManager::SoundManager(int sources) : mDevice(SoundDevice::open())
{
    if (!mDevice)
        return;
    mDevice->makeCurrent();
    alGetError();
    for (int i = 0; i < sources; ++i) {
        ALuint s = 0;
        alGenSources(1, &s);
        // Creation stops at the first failure, so sourceCount may be lower than asked.
        if (alGetError() != AL_NO_ERROR)
            break;
        // A room's width away a sound is still plainly heard.
        alSourcef(s, AL_REFERENCE_DISTANCE, 5);
        mSources.push_back(s);
    }
    mFreeSources = mSources;
    // Reversed so that takeSource, popping from the back, hands out the first-made source first.
    std::reverse(mFreeSources.begin(), mFreeSources.end());
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    alListenerf(AL_GAIN, mMasterVolume);
}

SoundManager::~SoundManager()
{
    for (SoundEmitter* e : mEmitters) {
        e->stop();
        e->mManager = nullptr;
    }
    if (mDevice && !mSources.empty()) {
        mDevice->makeCurrent();
        alDeleteSources(ALsizei(mSources.size()), mSources.data());
    }
}

bool SoundManager::hasDevice() const
{
    return mDevice != nullptr;
}

void SoundManager::setMasterVolume(float v)
{
    mMasterVolume = std::clamp(v, 0.f, 1.f);
    if (mDevice) {
        mDevice->makeCurrent();
        alListenerf(AL_GAIN, mMasterVolume);
    }
}

double SoundManager::now() const
{
    if (mClock)
        return mClock();
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void SoundManager::update()
{
    if (mDevice) {
        mDevice->makeCurrent();
        if (mListener) {
            const QVector3D p = mListener->position();
            // OpenAL takes the orientation as the "at" vector followed by "up".
            const QVector3D at = -mListener->direction();
            const QVector3D up = mListener->up();
            alListener3f(AL_POSITION, p.x(), p.y(), p.z());
            const ALfloat orientation[6] = {at.x(), at.y(), at.z(), up.x(), up.y(), up.z()};
            alListenerfv(AL_ORIENTATION, orientation);
        }
    }
    const double t = now();
    for (SoundEmitter* e : mEmitters) {
        if (!e->mStarted)
            continue;
        if (t >= e->mEnd)
            e->stop();
        else
            e->place();
    }
}

void SoundManager::remove(SoundEmitter& e)
{
    mEmitters.erase(std::remove(mEmitters.begin(), mEmitters.end(), &e), mEmitters.end());
}

unsigned SoundManager::takeSource()
{
    if (mFreeSources.empty())
        return 0;
    const unsigned s = mFreeSources.back();
    mFreeSources.pop_back();
    return s;
}

void SoundManager::giveSource(unsigned source)
{
    // Only a held source comes here, and sources exist only with a device, so mDevice is set.
    mDevice->makeCurrent();
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    mFreeSources.push_back(source);
}

} // namespace engine

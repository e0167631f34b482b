/*
 * Ties a sound to a scene object's behaviour. The emitter registers with its manager when built
 * and unregisters when destroyed. start looks the sound name up in the library and sets an end
 * time on the manager's clock from duration times loop count. It binds and plays a source only
 * when a device, a buffer and a free source are all there. The manager's update later calls place
 * or stop, and stop always hands the source back and drops the kept sample.
 */
#include "engine/soundemitter.h"

#include <AL/al.h>

#include "engine/sceneobject.h"
#include "engine/sounddevice.h"
#include "engine/soundlibrary.h"
#include "engine/soundmanager.h"

namespace engine {

SoundEmitter::SoundEmitter(SceneObject& owner, SoundManager& manager, const QString& name)
    : Behaviour(owner), mManager(&manager), mName(name)
{
    manager.add(*this);
}

SoundEmitter::~SoundEmitter()
{
    stop();
    if (mManager)
        mManager->remove(*this);
}

bool SoundEmitter::playing() const
{
    // A missing sample sets mEnd to the start time, so playing() is false at once.
    return mStarted && mManager && mManager->now() < mEnd;
}

void SoundEmitter::setPlaying(bool play)
{
    if (play == playing())
        return;
    if (play)
        start();
    else
        stop();
}

void SoundEmitter::start()
{
    // A restart begins afresh: any source held from an earlier start goes back first.
    stop();
    if (!mManager)
        return;
    std::shared_ptr<const SoundSample> sample = mLibrary ? mLibrary->find(mSoundName) : nullptr;
    mStarted = true;
    mEnd = mManager->now() + (sample ? sample->duration() * mNbLoops : 0);
    if (!sample || !sample->hasSound() || !mManager->hasDevice())
        return;
    const unsigned buffer = sample->buffer(mManager->device());
    if (!buffer)
        return;
    mSource = mManager->takeSource();
    if (!mSource)
        return; // every source busy: this one plays silently
    mSample = std::move(sample);
    mManager->device()->makeCurrent();
    alSourcei(mSource, AL_BUFFER, ALint(buffer));
    // Any count above 1 loops the buffer until update reaches the end time; a 2 s sample with
    // nbLoops 3 ends 6 s after start.
    alSourcei(mSource, AL_LOOPING, mNbLoops > 1 ? AL_TRUE : AL_FALSE);
    place();
    alSourcePlay(mSource);
}

void SoundEmitter::stop()
{
    mStarted = false;
    if (mSource && mManager)
        mManager->giveSource(mSource);
    mSource = 0;
    mSample.reset();
}

void SoundEmitter::place()
{
    if (!mSource)
        return;
    mManager->device()->makeCurrent();
    if (&owner() == mManager->listener()) {
        // Sounds the player carries stay on the player, without lag.
        alSourcei(mSource, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(mSource, AL_POSITION, 0, 0, 0);
    } else {
        const QVector3D p = owner().position();
        alSourcei(mSource, AL_SOURCE_RELATIVE, AL_FALSE);
        alSource3f(mSource, AL_POSITION, p.x(), p.y(), p.z());
    }
}

SoundEmitter* findSoundEmitter(const SceneObject& object, const QString& name)
{
    for (const auto& b : object.behaviours())
        if (auto* e = dynamic_cast<SoundEmitter*>(b.get()); e && e->name() == name)
            return e;
    return nullptr;
}

} // namespace engine

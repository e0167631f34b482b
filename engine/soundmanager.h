#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class SceneObject;
class SoundDevice;
class SoundEmitter;

// The sound output: opens the audio device with its sources, places the
// listener and keeps the emitters' sources where their objects are. Without
// an audio device everything still works, silently, and emitters still end
// when their sound has run out.
class SoundManager {
public:
    // Seconds from any fixed origin; the steady clock unless a test sets one.
    using Clock = std::function<double()>;

    explicit SoundManager(int sources = 32);
    ~SoundManager();
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    // True when an audio device was opened (the null device counts).
    bool hasDevice() const;
    int sourceCount() const { return static_cast<int>(mSources.size()); }
    int freeSourceCount() const { return static_cast<int>(mFreeSources.size()); }
    // Emitters registered with this manager, playing or not.
    int emitterCount() const { return static_cast<int>(mEmitters.size()); }

    float masterVolume() const { return mMasterVolume; }
    void setMasterVolume(float v);

    // The object that hears: the player body. It faces away from the view,
    // as a camera at its turn angle looks the opposite way, so the listener
    // looks along -direction().
    SceneObject* listener() const { return mListener; }
    void setListener(SceneObject* object) { mListener = object; }

    // Moves the listener and the playing sources to their objects and
    // releases the sources of sounds that have ended. Call it each tick.
    void update();

    double now() const;
    void setClock(Clock clock) { mClock = std::move(clock); }

private:
    friend class SoundEmitter;
    void add(SoundEmitter& e) { mEmitters.push_back(&e); }
    void remove(SoundEmitter& e);
    // A free source, or 0 when none is left (the sound then plays silently).
    unsigned takeSource();
    void giveSource(unsigned source);
    const std::shared_ptr<SoundDevice>& device() const { return mDevice; }

    std::shared_ptr<SoundDevice> mDevice;
    std::vector<unsigned> mSources;
    std::vector<unsigned> mFreeSources;
    std::vector<SoundEmitter*> mEmitters;
    SceneObject* mListener = nullptr;
    float mMasterVolume = 1;
    Clock mClock;
};

} // namespace engine

#pragma once

#include <QString>

#include <memory>

#include "engine/behaviour.h"

namespace engine {

class SceneObject;
class SoundLibrary;
class SoundManager;
class SoundSample;

// Plays a sample of a library at its object's place.
class SoundEmitter : public Behaviour {
public:
    // Loop count that stands for "as long as the level lasts".
    static constexpr int wholeLevel = 100000;

    SoundEmitter(SceneObject& owner, SoundManager& manager, const QString& name = {});
    ~SoundEmitter() override;

    const QString& name() const { return mName; }
    void setName(const QString& name) { mName = name; }
    SoundLibrary* soundLibrary() const { return mLibrary; }
    void setSoundLibrary(SoundLibrary* library) { mLibrary = library; }
    // Looked up in the library when the sound starts.
    const QString& soundName() const { return mSoundName; }
    void setSoundName(const QString& name) { mSoundName = name; }
    int nbLoops() const { return mNbLoops; }
    void setNbLoops(int n) { mNbLoops = n < 1 ? 1 : n; }

    // True from a start until the sound has played nbLoops times or is
    // stopped. Setting the value it already has does nothing; a sample that
    // is missing or without sound ends at once.
    bool playing() const;
    void setPlaying(bool play);

private:
    friend class SoundManager;
    void start();
    void stop();
    void place();

    SoundManager* mManager; // null once the manager is gone
    QString mName;
    SoundLibrary* mLibrary = nullptr;
    QString mSoundName;
    int mNbLoops = 1;
    bool mStarted = false;
    double mEnd = 0; // manager's clock
    unsigned mSource = 0;
    std::shared_ptr<const SoundSample> mSample; // kept while its buffer plays
};

// The first emitter of that exact name among the object's behaviours.
SoundEmitter* findSoundEmitter(const SceneObject& object, const QString& name);

} // namespace engine

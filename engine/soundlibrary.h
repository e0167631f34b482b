#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class SoundDevice;

// One decoded sound, kept as mono 16-bit samples so that it can be placed in
// the scene. A sample without sound (a file of an extension we do not decode)
// has no frames and lasts 0 seconds.
class SoundSample {
public:
    SoundSample(QString name, std::vector<std::int16_t> frames, int sampleRate);
    ~SoundSample();
    SoundSample(const SoundSample&) = delete;
    SoundSample& operator=(const SoundSample&) = delete;

    const QString& name() const { return mName; }
    bool hasSound() const { return !mFrames.empty() && mSampleRate > 0; }
    int sampleRate() const { return mSampleRate; }
    const std::vector<std::int16_t>& frames() const { return mFrames; }
    // Seconds for one playing.
    double duration() const;

    // The device buffer holding the frames, made on first use; 0 without sound.
    unsigned buffer(const std::shared_ptr<SoundDevice>& device) const;

    // Samples alive in the process (a library's or kept by a playing
    // emitter) and the device buffers they hold.
    static int liveCount();
    static int bufferCount();

private:
    QString mName;
    std::vector<std::int16_t> mFrames;
    int mSampleRate = 0;
    mutable std::shared_ptr<SoundDevice> mDevice;
    mutable unsigned mBuffer = 0;
};

// The samples of a level, named after their file.
class SoundLibrary {
public:
    // Loads a sample; its name is the file-name part of the path as given,
    // the file found whatever the case of its name. "wav" and "mp3" files
    // (any letter case) are decoded; another extension gives a sample
    // without sound. Throws torvane::Error "File not found: "<path>"" for a
    // missing or unreadable file and "Invalid sound file: "<path>"" for one
    // that does not decode or whose WAV data is cut short.
    SoundSample& addFromFile(const QString& path);
    // The first sample of that name, ASCII letters compared without case.
    std::shared_ptr<const SoundSample> find(const QString& name) const;
    void clear() { mSamples.clear(); }
    std::size_t count() const { return mSamples.size(); }

private:
    std::vector<std::shared_ptr<SoundSample>> mSamples;
};

} // namespace engine

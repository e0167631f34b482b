/*
 * Loads sound files into a library of decoded mono samples and gives each sample an OpenAL buffer
 * on demand. addFromFile locates the file, rejects WAV files whose data chunk is cut short,
 * decodes the file with libsndfile and appends a shared SoundSample. find matches names without
 * ASCII case. A sample makes its buffer lazily for the device passed in and deletes it when
 * destroyed. Two file-scope counters track the live samples and buffers for the static queries.
 */
#include "engine/soundlibrary.h"

#include <QFile>
#include <QFileInfo>

#include <AL/al.h>
#include <sndfile.h>

#include "engine/sounddevice.h"
#include "level/error.h"
#include "widgets/filelookup.h"

namespace engine {

namespace {

char16_t upperAscii(char16_t c)
{
    // Only a to z are folded, so accented letters must match exactly.
    return c >= u'a' && c <= u'z' ? char16_t(c - u'a' + u'A') : c;
}

bool sameName(const QString& a, const QString& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (upperAscii(a[i].unicode()) != upperAscii(b[i].unicode()))
            return false;
    return true;
}

QString fileNamePart(const QString& path)
{
    // Either separator counts; with neither, lastIndexOf gives -1 and the whole path is kept.
    const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(cut + 1);
}

// A RIFF WAVE file whose data chunk runs past the end of the file: libsndfile
// would play what is left, we call it broken as a cut picture is. A length
// of 0 or ~0, written by tools that stream, is not judged.
bool wavCut(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = f.read(12);
    if (head.size() < 12 || !head.startsWith("RIFF") || head.mid(8, 4) != "WAVE")
        return false;
    const qint64 total = f.size();
    qint64 at = 12;
    while (at + 8 <= total && f.seek(at)) {
        const QByteArray chunk = f.read(8);
        if (chunk.size() < 8)
            return false;
        std::uint32_t size = 0;
        // Chunk sizes are little-endian in bytes 4 to 7, folded here from the most significant
        // byte down.
        for (int i = 7; i >= 4; --i)
            size = (size << 8) | std::uint8_t(chunk[i]);
        if (chunk.startsWith("data"))
            return size != 0 && size != 0xFFFFFFFFu && at + 8 + qint64(size) > total;
        // Chunks are padded to even length, so an odd size skips one more byte; a chunk of size 5
        // at offset 12 puts the next header at 26.
        at += 8 + qint64(size) + (size & 1);
    }
    return false;
}

// Decodes the whole file to mono; false when libsndfile cannot read it.
bool decode(const QString& path, std::vector<std::int16_t>& mono, int& rate)
{
    SF_INFO info{};
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    if (!file)
        return false;
    const int channels = info.channels;
    if (channels < 1 || info.samplerate < 1) {
        sf_close(file);
        return false;
    }
    rate = info.samplerate;
    std::vector<short> block(4096 * std::size_t(channels));
    mono.clear();
    if (info.frames > 0)
        mono.reserve(std::size_t(info.frames));
    for (;;) {
        const sf_count_t got = sf_readf_short(file, block.data(), 4096);
        if (got <= 0)
            break;
        for (sf_count_t f = 0; f < got; ++f) {
            int sum = 0;
            for (int c = 0; c < channels; ++c)
                sum += block[std::size_t(f * channels + c)];
            // Channels are averaged by integer division, which truncates toward zero; stereo
            // values 3 and -4 sum to -1, which gives 0.
            mono.push_back(std::int16_t(sum / channels));
        }
    }
    // A read error ends the loop just as end of file does; sf_error tells the two apart.
    const bool ok = sf_error(file) == SF_ERR_NO_ERROR;
    sf_close(file);
    return ok;
}

int liveSamples = 0;
int liveBuffers = 0;

} // namespace

SoundSample::SoundSample(QString name, std::vector<std::int16_t> frames, int sampleRate)
    : mName(std::move(name)), mFrames(std::move(frames)), mSampleRate(sampleRate)
{
    ++liveSamples;
}

SoundSample::~SoundSample()
{
    --liveSamples;
    if (mBuffer && mDevice) {
        mDevice->makeCurrent();
        alDeleteBuffers(1, &mBuffer);
        --liveBuffers;
    }
}

int SoundSample::liveCount()
{
    return liveSamples;
}

int SoundSample::bufferCount()
{
    return liveBuffers;
}

double SoundSample::duration() const
{
    // hasSound requires a positive rate, so the division never sees zero.
    return hasSound() ? double(mFrames.size()) / mSampleRate : 0;
}

unsigned SoundSample::buffer(const std::shared_ptr<SoundDevice>& device) const
{
    if (!hasSound() || !device)
        return 0;
    // A buffer is reused only for the same device object; a device reopened since gets a new
    // buffer.
    if (mBuffer && mDevice == device)
        return mBuffer;
    device->makeCurrent();
    // Clears any earlier error so that the checks below see only these calls.
    alGetError();
    ALuint b = 0;
    alGenBuffers(1, &b);
    if (alGetError() != AL_NO_ERROR)
        return 0;
    alBufferData(b, AL_FORMAT_MONO16, mFrames.data(), ALsizei(mFrames.size() * sizeof(std::int16_t)),
                 mSampleRate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &b);
        return 0;
    }
    // A buffer of another device, closed and opened again since, goes first.
    if (mBuffer && mDevice) {
        // The old buffer is deleted with its own device's context current, then the new device's
        // context is made current again.
        mDevice->makeCurrent();
        alDeleteBuffers(1, &mBuffer);
        device->makeCurrent();
        --liveBuffers;
    }
    mDevice = device;
    mBuffer = b;
    ++liveBuffers;
    return mBuffer;
}

SoundSample& SoundLibrary::addFromFile(const QString& path)
{
    const QString found = widgets::trouveFichier(path);
    const QFileInfo info(found);
    // A file that cannot be opened is as good as missing.
    if (!info.isFile() || !QFile(found).open(QIODevice::ReadOnly))
        throw torvane::Error(QStringLiteral("File not found: \"%1\"").arg(path));
    // Named as the level names it, whatever the file's own spelling.
    const QString name = fileNamePart(path);
    const QString extension = info.suffix().toLower();
    std::vector<std::int16_t> frames;
    int rate = 0;
    // Any other extension leaves frames empty and rate 0, which gives a sample without sound that
    // still takes the name.
    if (extension == QLatin1String("wav") || extension == QLatin1String("mp3")) {
        if ((extension == QLatin1String("wav") && wavCut(found)) || !decode(found, frames, rate))
            throw torvane::Error(QStringLiteral("Invalid sound file: \"%1\"").arg(path));
    }
    mSamples.push_back(std::make_shared<SoundSample>(name, std::move(frames), rate));
    return *mSamples.back();
}

std::shared_ptr<const SoundSample> SoundLibrary::find(const QString& name) const
{
    for (const auto& s : mSamples)
        if (sameName(s->name(), name))
            return s;
    return nullptr;
}

} // namespace engine

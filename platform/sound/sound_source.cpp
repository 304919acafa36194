#include "platform/sound/sound_source.h"

#include "platform/sound/midi_source.h"

#include <QFile>
#include <QFileInfo>

#include <sndfile.hh>

namespace tessaly::sound {
namespace {

constexpr int kFramesPerRead = 2048;
constexpr int kMaxChannels = 8;
constexpr int kRiffHeaderSize = 12;
constexpr qint64 kMaxMidiBytes = 16 << 20;

class WaveSource : public SoundSource {
public:
    explicit WaveSource(const QString& path) : m_file(QFile::encodeName(path).constData()) {}

    bool IsValid() const { return m_file.error() == SF_ERR_NO_ERROR && m_file.channels() <= kMaxChannels; }

    SampleFormat Format() const override { return {m_file.samplerate(), m_file.channels()}; }

    QByteArray Read() override
    {
        // Read as 16-bit numbers, a floating-point file would come unscaled, which is silence.
        std::vector<float> values(kFramesPerRead * m_file.channels());
        values.resize(m_file.read(values.data(), std::ssize(values)));
        QByteArray samples(std::ssize(values) * sizeof(qint16), Qt::Uninitialized);
        std::ranges::transform(values, reinterpret_cast<qint16*>(samples.data()), [](float value) {
            return static_cast<qint16>(std::fmin(std::fmax(value, -1.0F), 1.0F) * INT16_MAX);
        });
        return samples;
    }

    bool Rewind() override { return m_file.seek(0, SEEK_SET) == 0; }

private:
    SndfileHandle m_file;
};

} // namespace

std::unique_ptr<SoundSource> OpenSound(const QString& path)
{
    QFile file(path);
    // Opening a pipe or a device could wait for ever.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return nullptr;

    const QByteArray header = file.peek(kRiffHeaderSize);
    if (header.startsWith("MThd") || header.endsWith("RMID"))
        return OpenMidi(file.read(kMaxMidiBytes));
    if (!header.endsWith("WAVE"))
        return nullptr;
    auto wave = std::make_unique<WaveSource>(path);
    return wave->IsValid() ? std::move(wave) : nullptr;
}

} // namespace tessaly::sound

#include "platform/sound/recorder.h"

#include "platform/sound/audio_format.h"

#include <QAudioSource>
#include <QDataStream>
#include <QMediaDevices>
#include <QtEndian>

namespace tessaly::sound {
namespace {

constexpr SampleFormat kFormat{.rate = 44100, .channels = 1};

class RecordedSource : public SoundSource {
public:
    explicit RecordedSource(QByteArray samples) : m_samples(std::move(samples)) {}

    SampleFormat Format() const override { return kFormat; }
    QByteArray Read() override { return std::exchange(m_read, true) ? QByteArray() : m_samples; }

    bool Rewind() override
    {
        m_read = false;
        return true;
    }

private:
    QByteArray m_samples;
    bool m_read = false;
};

std::span<const qint16> AsNumbers(const QByteArray& samples)
{
    return {reinterpret_cast<const qint16*>(samples.constData()), samples.size() / sizeof(qint16)};
}

} // namespace

bool Recorder::HasInput()
{
    return !QMediaDevices::defaultAudioInput().isNull();
}

Recorder::Recorder() = default;
Recorder::~Recorder() = default;

bool Recorder::Start()
{
    Stop();
    if (!HasInput())
        return false;
    auto input = std::make_unique<QAudioSource>(QMediaDevices::defaultAudioInput(), ToAudioFormat(kFormat));
    QIODevice* device = input->start();
    if (!device || input->state() == QAudio::StoppedState)
        return false;

    connect(device, &QIODevice::readyRead, this, [this, device] {
        m_samples += device->readAll();
        emit Grown();
    });
    m_input = std::move(input);
    return true;
}

void Recorder::Stop()
{
    m_input.reset();
}

void Recorder::Clear()
{
    Stop();
    m_samples.clear();
}

std::chrono::milliseconds Recorder::Length() const
{
    return std::chrono::milliseconds(m_samples.size() / kFormat.BytesPerFrame() * 1000 / kFormat.rate);
}

int Recorder::Level() const
{
    constexpr std::size_t kMoment = kFormat.rate / 20;
    if (!IsRecording())
        return 0;
    const auto numbers = AsNumbers(m_samples);
    int peak = 0;
    for (const int number : numbers.last(std::min(kMoment, numbers.size())))
        peak = std::max(peak, std::abs(number));
    return peak * 100 / INT16_MAX;
}

std::unique_ptr<SoundSource> Recorder::ToSource() const
{
    return std::make_unique<RecordedSource>(m_samples);
}

QByteArray Recorder::ToWaveFile() const
{
    constexpr quint32 kHeaderAfterSize = 36;
    constexpr quint32 kFormatChunkSize = 16;
    constexpr quint16 kPcm = 1;
    constexpr quint16 kBitsPerSample = 16;

    const auto numbers = AsNumbers(m_samples);
    const auto size = static_cast<quint32>(numbers.size_bytes());
    QByteArray header;
    QDataStream out(&header, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << kHeaderAfterSize + size;
    out.writeRawData("WAVEfmt ", 8);
    out << kFormatChunkSize << kPcm << quint16(kFormat.channels) << quint32(kFormat.rate)
        << quint32(kFormat.rate * kFormat.BytesPerFrame()) << quint16(kFormat.BytesPerFrame())
        << kBitsPerSample;
    out.writeRawData("data", 4);
    out << size;

    QByteArray data(size, Qt::Uninitialized);
    qToLittleEndian<qint16>(numbers.data(), std::ssize(numbers), data.data());
    return header + data;
}

} // namespace tessaly::sound

#include "platform/sound/player.h"

#include "platform/sound/audio_format.h"

#include <QAudioSink>
#include <QMediaDevices>

namespace tessaly::sound {
namespace {

using namespace std::chrono_literals;

/// Long enough to play on while the main thread decodes a large picture.
constexpr std::chrono::microseconds kBuffered = 600ms;
/// What the device may still hold when our buffer has run through.
constexpr std::chrono::microseconds kDeviceLatency = 200ms;
constexpr auto kFeedInterval = 30ms;

} // namespace

Player::Player()
{
    m_feeder.callOnTimeout(this, &Player::Feed);
}

Player::~Player() = default;

bool Player::Play(std::unique_ptr<SoundSource> source, Loop loop)
{
    Stop();
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return false;

    const QAudioFormat format = ToAudioFormat(source->Format());
    auto sink = std::make_unique<QAudioSink>(device, format);
    sink->setBufferSize(format.bytesForDuration(kBuffered.count()));
    m_output = sink->start();
    if (!m_output || sink->state() == QAudio::StoppedState)
        return false;

    m_sink = std::move(sink);
    m_source = std::move(source);
    m_loop = loop;
    m_feeder.start(kFeedInterval);
    return true;
}

void Player::Stop()
{
    m_feeder.stop();
    m_sink.reset();
    m_source.reset();
    m_unwritten.clear();
}

void Player::Feed()
{
    while (m_sink->state() != QAudio::StoppedState) {
        if (m_unwritten.isEmpty())
            m_unwritten = NextSamples();
        if (m_unwritten.isEmpty())
            break;
        const qint64 room = std::min(m_sink->bytesFree(), m_unwritten.size());
        const qint64 written = room > 0 ? m_output->write(m_unwritten.constData(), room) : 0;
        if (written < 0)
            break;
        if (written == 0)
            return;
        m_unwritten.remove(0, written);
    }
    Stop();
    emit Finished();
}

QByteArray Player::NextSamples()
{
    if (!m_source)
        return {};
    QByteArray samples = m_source->Read();
    if (samples.isEmpty() && m_loop == Loop::Yes && m_source->Rewind())
        samples = m_source->Read();
    if (!samples.isEmpty())
        return samples;

    // The sink can't tell its end from running dry, but once this silence is in, the sound is out.
    m_source.reset();
    return {m_sink->format().bytesForDuration((kBuffered + kDeviceLatency).count()), '\0'};
}

} // namespace tessaly::sound

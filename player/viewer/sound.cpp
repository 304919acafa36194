#include "player/viewer/sound.h"

#include "player/viewer/alsa.h"

#include <sonivox/eas.h>

#include <cstring>

namespace tessaly::viewer {
namespace {

// Sonivox reads a MIDI file through this locator; the bytes stay in memory.
struct MidiBytes {
    const std::vector<uint8_t>* bytes;
};

int ReadAt(void* handle, void* buffer, int offset, int size)
{
    const auto& bytes = *static_cast<MidiBytes*>(handle)->bytes;
    if (offset < 0 || size < 0 || static_cast<size_t>(offset) >= bytes.size())
        return 0;
    const size_t count = std::min(static_cast<size_t>(size), bytes.size() - static_cast<size_t>(offset));
    std::memcpy(buffer, bytes.data() + offset, count);
    return static_cast<int>(count);
}

int SizeOf(void* handle)
{
    return static_cast<int>(static_cast<MidiBytes*>(handle)->bytes->size());
}

class Device {
public:
    Device(unsigned rate, unsigned channels) : m_calls(alsa::Load())
    {
        if (m_calls && m_calls->open(&m_pcm, "default", alsa::kPlayback, 0) < 0)
            m_pcm = nullptr;
        if (m_pcm && m_calls->setParams(m_pcm, alsa::kSigned16LittleEndian, alsa::kInterleaved, channels,
                                        rate, 1, alsa::kLatencyUs) < 0) {
            m_calls->close(m_pcm);
            m_pcm = nullptr;
        }
        m_channels = channels;
    }
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;
    ~Device()
    {
        if (m_pcm)
            m_calls->close(m_pcm);
    }
    bool IsOpen() const { return m_pcm != nullptr; }

    bool Write(const int16_t* samples, size_t frames)
    {
        while (frames > 0) {
            long written = m_calls->writeFrames(m_pcm, samples, frames);
            if (written < 0 && m_calls->recover(m_pcm, static_cast<int>(written), 1) < 0)
                return false;
            if (written > 0) {
                samples += static_cast<size_t>(written) * m_channels;
                frames -= static_cast<size_t>(written);
            }
        }
        return true;
    }
    void Drain() { m_calls->drain(m_pcm); }
    void Drop() { m_calls->drop(m_pcm); }

private:
    const alsa::Calls* m_calls;
    alsa::Pcm* m_pcm = nullptr;
    unsigned m_channels = 0;
};

constexpr size_t kWaveFramesPerWrite = 2048;

void PlayWave(const PcmSound& sound, bool repeat, const std::atomic<bool>& stop)
{
    Device device(sound.rate, sound.channels);
    if (!device.IsOpen())
        return;
    do {
        const size_t frames = sound.samples.size() / sound.channels;
        for (size_t at = 0; at < frames && !stop; at += kWaveFramesPerWrite) {
            if (!device.Write(sound.samples.data() + at * sound.channels,
                              std::min(kWaveFramesPerWrite, frames - at)))
                return;
        }
    } while (repeat && !stop);
    stop ? device.Drop() : device.Drain();
}

void PlayMidi(const std::vector<uint8_t>& bytes, bool repeat, const std::atomic<bool>& stop)
{
    const S_EAS_LIB_CONFIG* config = EAS_Config();
    EAS_DATA_HANDLE synth = nullptr;
    if (!config || EAS_Init(&synth) != EAS_SUCCESS)
        return;
    MidiBytes handle{&bytes};
    EAS_FILE locator{&handle, ReadAt, SizeOf};
    EAS_HANDLE stream = nullptr;
    if (EAS_OpenFile(synth, &locator, &stream) == EAS_SUCCESS && EAS_Prepare(synth, stream) == EAS_SUCCESS) {
        Device device(static_cast<unsigned>(config->sampleRate), static_cast<unsigned>(config->numChannels));
        EAS_SetRepeat(synth, stream, repeat ? -1 : 0);
        std::vector<EAS_PCM> buffer(static_cast<size_t>(config->mixBufferSize * config->numChannels));
        EAS_STATE state = EAS_STATE_PLAY;
        while (device.IsOpen() && !stop && state != EAS_STATE_STOPPED && state != EAS_STATE_ERROR) {
            EAS_I32 generated = 0;
            if (EAS_Render(synth, buffer.data(), config->mixBufferSize, &generated) != EAS_SUCCESS ||
                !device.Write(buffer.data(), static_cast<size_t>(generated)))
                break;
            EAS_State(synth, stream, &state);
        }
        if (device.IsOpen())
            stop ? device.Drop() : device.Drain();
    }
    if (stream)
        EAS_CloseFile(synth, stream);
    EAS_Shutdown(synth);
}

} // namespace

bool HasWaveDevice()
{
    static const bool present = [] {
        const alsa::Calls* calls = alsa::Load();
        alsa::Pcm* pcm = nullptr;
        if (!calls || calls->open(&pcm, "default", alsa::kPlayback, alsa::kNonBlocking) < 0)
            return false;
        calls->close(pcm);
        return true;
    }();
    return present;
}

SoundPlayer::~SoundPlayer()
{
    Stop();
}

void SoundPlayer::Stop()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    m_playing = false;
}

void SoundPlayer::Play(std::span<const uint8_t> bytes, bool repeat)
{
    Stop();
    if (!HasWaveDevice())
        return;
    m_stop = false;
    m_playing = true;
    m_thread = std::thread(&SoundPlayer::Run, this, std::vector<uint8_t>(bytes.begin(), bytes.end()), repeat);
}

void SoundPlayer::Run(std::vector<uint8_t> bytes, bool repeat)
{
    if (IsMidi(bytes))
        PlayMidi(bytes, repeat, m_stop);
    else if (const auto wave = ReadWave(bytes))
        PlayWave(*wave, repeat, m_stop);
    m_playing = false;
}

} // namespace tessaly::viewer

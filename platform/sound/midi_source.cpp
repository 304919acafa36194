#include "platform/sound/midi_source.h"

#include <QtEndian>

#include <sonivox/eas.h>

namespace tessaly::sound {
namespace {

QByteArray Unwrap(const QByteArray& contents)
{
    constexpr qint64 kFirstChunk = 12;
    constexpr qint64 kChunkHeaderSize = 8;

    if (!contents.startsWith("RIFF"))
        return contents;
    for (qint64 at = kFirstChunk; at + kChunkHeaderSize <= contents.size();) {
        const qint64 size = qFromLittleEndian<quint32>(contents.constData() + at + 4);
        if (contents.mid(at, 4) == "data")
            return contents.mid(at + kChunkHeaderSize, size);
        at += kChunkHeaderSize + size + size % 2;
    }
    return {};
}

class MidiSource : public SoundSource {
public:
    explicit MidiSource(QByteArray song) : m_song(std::move(song)) {}
    ~MidiSource() override { Close(); }
    Q_DISABLE_COPY_MOVE(MidiSource)

    SampleFormat Format() const override
    {
        return {static_cast<int>(EAS_Config()->sampleRate), static_cast<int>(EAS_Config()->numChannels)};
    }

    QByteArray Read() override
    {
        EAS_STATE state = EAS_STATE_ERROR;
        if (!m_stream || EAS_State(m_synthesizer, m_stream, &state) != EAS_SUCCESS ||
            state == EAS_STATE_STOPPED || state == EAS_STATE_ERROR)
            return {};

        const EAS_I32 wanted = EAS_Config()->mixBufferSize;
        QByteArray samples(wanted * Format().BytesPerFrame(), '\0');
        EAS_I32 made = 0;
        if (EAS_Render(m_synthesizer, reinterpret_cast<EAS_PCM*>(samples.data()), wanted, &made) !=
            EAS_SUCCESS)
            return {};
        return samples.left(made * Format().BytesPerFrame());
    }

    bool Rewind() override
    {
        Close();
        return EAS_Init(&m_synthesizer) == EAS_SUCCESS &&
               EAS_OpenFile(m_synthesizer, &m_locator, &m_stream) == EAS_SUCCESS &&
               EAS_Prepare(m_synthesizer, m_stream) == EAS_SUCCESS;
    }

private:
    static int SizeOf(void* song) { return static_cast<int>(static_cast<QByteArray*>(song)->size()); }

    static int ReadAt(void* song, void* buffer, int offset, int size)
    {
        if (offset < 0 || size < 0)
            return 0;
        const QByteArray piece = static_cast<QByteArray*>(song)->mid(offset, size);
        std::ranges::copy(piece, static_cast<char*>(buffer));
        return static_cast<int>(piece.size());
    }

    void Close()
    {
        if (m_stream)
            EAS_CloseFile(m_synthesizer, std::exchange(m_stream, nullptr));
        if (m_synthesizer)
            EAS_Shutdown(std::exchange(m_synthesizer, nullptr));
    }

    QByteArray m_song;
    EAS_FILE m_locator{&m_song, ReadAt, SizeOf};
    EAS_DATA_HANDLE m_synthesizer = nullptr;
    EAS_HANDLE m_stream = nullptr;
};

} // namespace

std::unique_ptr<SoundSource> OpenMidi(const QByteArray& contents)
{
    const QByteArray song = Unwrap(contents);
    if (!song.startsWith("MThd"))
        return nullptr;
    auto source = std::make_unique<MidiSource>(song);
    return source->Rewind() ? std::move(source) : nullptr;
}

} // namespace tessaly::sound

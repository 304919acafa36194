#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

namespace tessaly::sound {

/// Samples are always signed 16-bit numbers in the machine's byte order, with the channels interleaved.
struct SampleFormat {
    int rate = 0;
    int channels = 0;

    int BytesPerFrame() const { return channels * static_cast<int>(sizeof(qint16)); }
};

/// A sound that is decoded piece by piece.
class SoundSource {
public:
    virtual ~SoundSource() = default;

    virtual SampleFormat Format() const = 0;
    /// The next few milliseconds; empty at the end, and where the data is damaged.
    virtual QByteArray Read() = 0;
    virtual bool Rewind() = 0;
};

/// A WAV, MIDI or RMI file, told by its contents. Null for anything else.
std::unique_ptr<SoundSource> OpenSound(const QString& path);

} // namespace tessaly::sound

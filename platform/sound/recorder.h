#pragma once

#include "platform/sound/sound_source.h"

#include <QObject>

#include <chrono>

class QAudioSource;

namespace tessaly::sound {

/// Records from the default input into memory.
class Recorder : public QObject {
    Q_OBJECT

public:
    static bool HasInput();

    Recorder();
    ~Recorder() override;

    /// Goes on at the end of what has been recorded. False when the input can't be opened.
    bool Start();
    void Stop();
    void Clear();

    bool IsRecording() const { return m_input != nullptr; }
    bool IsEmpty() const { return m_samples.isEmpty(); }
    std::chrono::milliseconds Length() const;
    /// The peak of the last moment, in percent; 0 unless recording.
    int Level() const;

    /// The recording as it is now, to be played.
    std::unique_ptr<SoundSource> ToSource() const;
    QByteArray ToWaveFile() const;

signals:
    void Grown();

private:
    std::unique_ptr<QAudioSource> m_input;
    QByteArray m_samples;
};

} // namespace tessaly::sound

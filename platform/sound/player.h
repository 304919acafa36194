#pragma once

#include "platform/sound/sound_source.h"

#include <QTimer>

class QAudioSink;
class QIODevice;

namespace tessaly::sound {

enum class Loop { No, Yes };

/// Plays one sound at a time on the default output; several players mix. The sound system is not touched
/// before the first Play.
class Player : public QObject {
    Q_OBJECT

public:
    Player();
    ~Player() override;

    /// Replaces what is playing. False when there is no output device, or it refuses the sound.
    bool Play(std::unique_ptr<SoundSource> source, Loop loop = Loop::No);
    void Stop();
    bool IsPlaying() const { return m_sink != nullptr; }

signals:
    /// The sound has been heard to its end, or the device has gone. Not raised by Stop.
    void Finished();

private:
    void Feed();
    QByteArray NextSamples();

    std::unique_ptr<SoundSource> m_source; ///< null once it has ended
    Loop m_loop = Loop::No;
    std::unique_ptr<QAudioSink> m_sink;
    QIODevice* m_output = nullptr;
    QByteArray m_unwritten;
    QTimer m_feeder;
};

} // namespace tessaly::sound

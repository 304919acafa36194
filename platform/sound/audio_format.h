#pragma once

#include "platform/sound/sound_source.h"

#include <QAudioFormat>

namespace tessaly::sound {

inline QAudioFormat ToAudioFormat(SampleFormat format)
{
    QAudioFormat audio;
    audio.setSampleFormat(QAudioFormat::Int16);
    audio.setSampleRate(format.rate);
    audio.setChannelConfig(QAudioFormat::defaultChannelConfigForChannelCount(format.channels));
    return audio;
}

} // namespace tessaly::sound

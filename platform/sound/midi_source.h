#pragma once

#include "platform/sound/sound_source.h"

namespace tessaly::sound {

/// Synthesises a standard MIDI file, bare or wrapped as RMI. Null when it is neither.
std::unique_ptr<SoundSource> OpenMidi(const QByteArray& contents);

} // namespace tessaly::sound

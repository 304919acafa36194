#pragma once

// Sound in tests; link tests_kit_sound.

#include "tests/kit/processes.h"

namespace tessaly::testkit {

/// Starts a PulseAudio server for this test program and its children, once. Its speaker makes no noise, and
/// its microphone hears what the speaker plays. Call it before the first use of sound.
void UseSoundCard();

/// Records what the speaker plays while it lives.
class Listener {
public:
    Listener();

    /// Waits until these tones, in hertz, sound at the same time.
    [[nodiscard]] bool Hears(const std::vector<double>& frequencies);

private:
    ChildProcess m_recorder;
};

/// The amplitude, from 0 to 1, of one frequency in mono 16-bit samples at 44,100 Hz.
double Amplitude(const QByteArray& samples, double frequency);

/// A WAV file of a sine at half of full scale. These two answer `path`.
QString WriteTone(const QString& path, double frequency, double seconds);

/// Half a second of a flute's A, 440 Hz; wrapped as RMI if the path ends so.
QString WriteMidi(const QString& path);

} // namespace tessaly::testkit

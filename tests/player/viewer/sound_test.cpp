#include "player/viewer/sound.h"

#include "tests/kit/folders.h"
#include "tests/kit/sound/sound_card.h"

#include <QThread>

#include <gtest/gtest.h>

namespace tessaly::viewer {
namespace {

using namespace testkit;

std::span<const uint8_t> Bytes(const QByteArray& bytes)
{
    return {reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size())};
}

TEST(SoundPlayer, PlaysWaveAndMidiFromMemory)
{
    UseSoundCard();
    ASSERT_TRUE(HasWaveDevice());
    SoundPlayer tone;
    SoundPlayer music;
    {
        Listener listener;
        tone.Play(Bytes(ReadFile(WriteTone(HomePath("tone.wav"), 3000, 0.4))), false);
        EXPECT_TRUE(listener.Hears({3000}));
        EXPECT_TRUE(WaitUntil([&] { return !tone.IsPlaying(); })); // once, to its end
    }
    // The song is shorter than the wait: it is heard because it starts over.
    music.Play(Bytes(ReadFile(WriteMidi(HomePath("song.mid")))), true);
    QThread::msleep(1200);
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_TRUE(Listener().Hears({440}));
    music.Stop();
    EXPECT_FALSE(music.IsPlaying());
}

TEST(SoundPlayer, ReadsOnlyPcmWaves)
{
    EXPECT_FALSE(ReadWave(Bytes("RIFF\x10\0\0\0WAVEfmt ")));
    EXPECT_FALSE(ReadWave(Bytes(ReadFile(WriteMidi(HomePath("song.mid"))))));
    const auto wave = ReadWave(Bytes(ReadFile(WriteTone(HomePath("tone.wav"), 1000, 0.5))));
    ASSERT_TRUE(wave);
    EXPECT_EQ(wave->rate, 44100u);
    EXPECT_EQ(wave->samples.size() / wave->channels, 22050u);
    EXPECT_TRUE(IsMidi(Bytes(ReadFile(WriteMidi(HomePath("song.rmi"))))));
}

} // namespace
} // namespace tessaly::viewer

#include "shared/slide_show/slide_show_options_dialog.h"
#include "shared/sound/media_window.h"
#include "shared/support/profile.h"
#include "slide/app/main_frame.h"
#include "slide/show/slide_painter.h"
#include "tests/kit/kit.h"
#include "tests/kit/library/test_library.h"
#include "tests/kit/pictures/pictures.h"
#include "tests/kit/sound/sound_card.h"

#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>

namespace tessaly {
namespace {

using namespace testkit;
using enum DataFieldId;

/// The album holds "red", a damaged picture, "blue" and a link to a missing file.
class SlideShow : public testing::Test {
protected:
    void Fill(const QString& redSound = {}, const QString& blueSound = {})
    {
        m_library.AddPicture(m_album, JpegPicture({64, 48}, Qt::red), {.audioFile = redSound, .name = "red"});
        m_library.AddPicture(m_album, PictureOfBytes("no picture"), {.name = "damaged"});
        m_library.AddPicture(m_album, JpegPicture({2000, 2000}, Qt::blue),
                             {.audioFile = blueSound, .name = "blue"});
        m_library.AddLinkedPicture(m_album, HomePath("missing.jpg"));
    }

    void Show(const CSlideProps& props)
    {
        props.SaveProfile();
        ASSERT_EQ(m_frame.ShowAlbum(m_library.Path(), m_album, {}), S_OK);
    }

    QString Shown() { return m_view.Current() ? m_view.Current()->info.name : QString(); }

    QString After(Qt::Key key)
    {
        m_frame.activateWindow();
        EXPECT_TRUE(WaitUntil([this] { return m_frame.isActiveWindow(); }));
        QTest::keyClick(&m_view, key);
        return Shown();
    }

    TestLibrary m_library;
    QString m_album = m_library.AddAlbum("Trip");
    CMainFrame m_frame;
    CSlideView& m_view = m_frame.View();
    QSignalSpy m_closed{&m_frame, &CMainFrame::Closed};
};

TEST_F(SlideShow, ByHandItSkipsWhatCannotBeShownAndWrapsAtBothEnds)
{
    Fill();
    Show({.delay = 0, .autoShow = false});
    EXPECT_TRUE(m_frame.isFullScreen());
    EXPECT_EQ(m_frame.windowTitle(), "(none)");
    EXPECT_EQ(Shown(), "red");
    for (const auto& [key, name] : {std::pair(Qt::Key_Right, "blue"),
                                    {Qt::Key_Down, "red"},
                                    {Qt::Key_Left, "blue"},
                                    {Qt::Key_Home, "red"},
                                    {Qt::Key_End, "blue"},
                                    {Qt::Key_Backspace, "red"}})
        EXPECT_EQ(After(key), name);
    QTest::mouseClick(&m_view, Qt::RightButton);
    EXPECT_EQ(Shown(), "blue");

    const QImage screen = m_view.grab().toImage();
    EXPECT_TRUE(ColorsMatch(screen.pixelColor(screen.rect().center()), Qt::blue, 8));
    EXPECT_TRUE(ColorsMatch(screen.pixelColor(0, screen.height() - 1), Qt::black));
    EXPECT_EQ(TakeMessages(), "");

    EXPECT_EQ(After(Qt::Key_Space), "blue");
    EXPECT_FALSE(m_view.IsRunning() || m_frame.isFullScreen());
    After(Qt::Key_Escape);
    EXPECT_EQ(m_closed.size(), 1);
}

TEST_F(SlideShow, OnlyAutoRepeatOutlivesTheLastPicture)
{
    Fill();
    Show({.delay = 1'000'000, .autoRepeat = true});
    After(Qt::Key_End);
    EXPECT_EQ(After(Qt::Key_Right), "red");

    Show({.delay = 0});
    EXPECT_TRUE(m_closed.isEmpty());
    EXPECT_TRUE(WaitUntil([this] { return m_closed.size() == 1; }));
}

TEST_F(SlideShow, APictureWaitsForItsSoundButNotForABrokenOne)
{
    UseSoundCard();
    Listener listener;
    Fill(WriteTone(HomePath("tone.wav"), 3000, 1), WriteFile(HomePath("broken.wav"), "RIFF"));
    QSignalSpy heardOut(&CMediaWnd::Of(SoundType::Picture), &CMediaWnd::Finished);
    Show({.delay = 0, .playSounds = true, .playMidi = true, .pathMidi = WriteMidi(HomePath("song.mid"))});
    EXPECT_TRUE(listener.Hears({440, 3000}));
    EXPECT_TRUE(WaitUntil([this] { return m_closed.size() == 1; }));
    EXPECT_EQ(heardOut.size(), 1);
    EXPECT_FALSE(IsSoundPlaying(SoundType::Music));
}

TEST_F(SlideShow, WithoutPicturesNeitherTimerNorMusicStarts)
{
    UseSoundCard();
    Fill();
    m_album = "' OR '1' = '1";
    Show({.playMidi = true, .pathMidi = WriteMidi(HomePath("song.mid"))});
    EXPECT_FALSE(m_view.IsRunning() || IsSoundPlaying(SoundType::Music));
    EXPECT_EQ(TakeMessages(), "There are no valid pictures in the album.");
    EXPECT_EQ(m_closed.size(), 1);
}

TEST(SlideLayout, ThePictureIsCentredUnlessTheCaptionsNeedTheRoom)
{
    EXPECT_EQ(SlidePainter({}).PlacePicture({101, 600}, {800, 600}), QRect(349, 0, 101, 600));
    const SlidePainter layout({Name, Memo1, Data1});
    const int band = (1 + 3 + 2) * layout.LineHeight() + 2;
    EXPECT_EQ(layout.BandHeight(), band);
    EXPECT_EQ(layout.PlacePicture({100, 100}, {800, 1000}).top(), 450);
    EXPECT_EQ(layout.PlacePicture({100, 990 - band}, {800, 1000}).top(), 10);
}

TEST(SlideProps, ReadsAtMostNineFieldsAndNoneOfTheWrongType)
{
    Profile().WriteInt("Data Fields", "NumFields", 12);
    Profile().WriteInt("Data Fields", "Field8", 3);
    CSlideProps props = CSlideProps::LoadProfile();
    EXPECT_EQ(props.dataFields, DataFieldIds(8, Name) << Source);

    props.TakeFrom({{"Delay", "soon"}, {"DataFields", QVariant::fromValue(QList<short>{1})}});
    props.SaveProfile();
    EXPECT_EQ(Profile().GetInt("Data Fields", "NumFields", -1), 0);
    EXPECT_EQ(CSlideProps::LoadProfile().delay, 5000);
    EXPECT_TRUE(CSlideProps::LoadProfile().dataFields.isEmpty());
}

TEST(SlideProps, TakesOnlyADelayThatTheOptionsDialogCouldGive)
{
    for (const auto& [offered, taken] :
         {std::pair(-5, 7000), {0, 0}, {1'000'000, 1'000'000}, {1'000'001, 7000}, {-1, 7000}}) {
        CSlideProps props{.delay = 7000};
        props.TakeFrom({{"Delay", offered}});
        EXPECT_EQ(props.delay, taken) << offered;
    }
    Profile().WriteInt("Settings", "Delay", -5);
    EXPECT_EQ(CSlideProps::LoadProfile().delay, 5000);
}

TEST(SlideProps, RefusesWholeWhatTheOptionsDialogCouldNotGive)
{
    const CSlideProps before{.delay = 7000, .pathMidi = "song.mid", .dataFields = {Name}};
    const auto fields = [](QList<int> ids) { return QVariant::fromValue(ids); };
    for (const QVariantMap& offered : {QVariantMap{{"DataFields", fields({9999})}},
                                       {{"DataFields", fields({3, -1})}},
                                       {{"DataFields", fields({2, 2147483647})}},
                                       {{"PathMIDI", "a\x01.mid"}},
                                       {{"PathMIDI", "a\n.mid"}},
                                       {{"Delay", -1}}}) {
        CSlideProps props = before;
        QVariantMap values = offered;
        values.insert({{"AutoRepeat", true}, {"Delay", values.value("Delay", 1000)}});
        EXPECT_FALSE(props.TakeFrom(values)) << values.keys().join(',').toStdString();
        EXPECT_EQ(props, before);
    }
    CSlideProps props = before;
    EXPECT_TRUE(props.TakeFrom({{"DataFields", fields({8, 3})}, {"PathMIDI", "Lieder/Grüße.mid"}}));
    EXPECT_EQ(props,
              (CSlideProps{.delay = 7000, .pathMidi = "Lieder/Grüße.mid", .dataFields = {Memo1, Source}}));

    // What a wrong value left in the settings is skipped there.
    Profile().WriteInt("Data Fields", "NumFields", 3);
    for (const auto& [entry, id] : {std::pair("Field0", 9999), {"Field1", 3}, {"Field2", -1}})
        Profile().WriteInt("Data Fields", entry, id);
    Profile().WriteString("Settings", "PathMIDI", "a\tb.mid");
    EXPECT_EQ(CSlideProps::LoadProfile(), (CSlideProps{.dataFields = {Source}}));
}

TEST(SlideShowOptions, RoundsTheDelayToWholeSeconds)
{
    for (const auto& [before, after] : {std::pair(2499, 2000), {2500, 3000}, {1'001'000, 1'000'000}}) {
        CSlideProps props{.delay = before, .playSounds = true, .pathMidi = "song.mid"};
        ExpectDialog([](QDialog& dialog) {
            EXPECT_FALSE(Child<QLineEdit>(dialog, "midiPath").isEnabled());
            Child<QRadioButton>(dialog, "manual").click();
            EXPECT_FALSE(Child<QSpinBox>(dialog, "seconds").isEnabled());
            Press(dialog);
        });
        EXPECT_TRUE(DoSlideShowOptions(props, {}));
        EXPECT_EQ(props, (CSlideProps{
                             .delay = after, .autoShow = false, .playSounds = true, .pathMidi = "song.mid"}));
    }
}

} // namespace
} // namespace tessaly

#include "album/dialogs/attach_sound_dialog.h"
#include "shared/support/file_names.h"
#include "shared/support/profile.h"
#include "tests/album/fixture/open_album.h"
#include "tests/kit/kit.h"
#include "tests/kit/sound/sound_card.h"

namespace tessaly {
namespace {

using namespace testkit;

class AttachSound : public OpenAlbum {
protected:
    AttachSound() { LoadWith("a"); }

    bool Attach(const std::function<void(QDialog&)>& work,
                QDialogButtonBox::StandardButton button = QDialogButtonBox::Ok)
    {
        ExpectDialog([&](QDialog& dialog) {
            work(dialog);
            Press(dialog, button);
        });
        return DoAttachSoundDialog(m_doc, Id('a'), nullptr);
    }

    static void LoadFile(QDialog& dialog, const QString& path)
    {
        ExpectDialog([&](QDialog& chooser) {
            Child<QListView>(chooser, "listView").clearSelection();
            Child<QLineEdit>(chooser, "fileNameEdit").setText(path);
            chooser.accept();
        });
        if (!path.endsWith(".Wav"))
            ExpectMessageBox("The selected file is not a valid WAV file.");
        Child<QPushButton>(dialog, "load").click();
    }

    QString Stored() const { return m_library.Sql("SELECT AUDIOFILE FROM KV_PICINFO"); }

    const QString m_wave = WriteTone(HomePath("sounds/waves.Wav"), 440, 0.1);
};

TEST_F(AttachSound, TakesOnlyWaveFilesAndOnlyOnClose)
{
    const auto load = [&](QDialog& dialog) {
        EXPECT_FALSE(Child<QPushButton>(dialog, "play").isEnabled());
        LoadFile(dialog, m_wave);
        LoadFile(dialog, WriteFile(HomePath("song.mp3"), "ID3"));
    };
    EXPECT_FALSE(Attach(load, QDialogButtonBox::Cancel));
    EXPECT_EQ(Stored(), "");
    EXPECT_TRUE(Attach(load));
    EXPECT_EQ(Stored(), m_wave);
    EXPECT_EQ(Profile().GetString("Settings", "LastAudioDir"), HomePath("sounds"));
}

TEST_F(AttachSound, RemoveDeletesTheFileOnlyAfterTwoYeses)
{
    using enum QMessageBox::StandardButton;
    for (const auto& [first, second] :
         {std::pair(Cancel, NoButton), {Yes, Cancel}, {No, NoButton}, {Yes, No}, {Yes, Yes}}) {
        Attach([&, first = first, second = second](QDialog& dialog) {
            LoadFile(dialog, m_wave);
            ExpectMessageBox("Would you also like to remove the sound file?", first);
            if (second != NoButton)
                ExpectMessageBox("Are you sure you want to delete \"" + m_wave + "\"?", second);
            Child<QPushButton>(dialog, "remove").click();
        });
        EXPECT_EQ(Stored(), first == Cancel || second == Cancel ? m_wave : "");
        EXPECT_EQ(QFile::exists(m_wave), second != Yes);
    }
}

TEST_F(AttachSound, AFileThatAPictureStillUsesIsNotDeleted)
{
    const auto removeWithFile = [&](QDialog& dialog) {
        ExpectMessageBox("Would you also like to remove the sound file?", QMessageBox::Yes);
        ExpectMessageBox("Are you sure you want to delete \"" + m_wave + "\"?", QMessageBox::Yes);
        Child<QPushButton>(dialog, "remove").click();
    };
    Attach([&](QDialog& dialog) { LoadFile(dialog, m_wave); });
    Attach(removeWithFile, QDialogButtonBox::Cancel);
    EXPECT_EQ(Stored(), m_wave);
    ASSERT_TRUE(QFile::exists(m_wave));

    m_library.Sql("INSERT INTO KV_PICINFO (PICID, AUDIOFILE) SELECT 'copy', AUDIOFILE FROM KV_PICINFO");
    EXPECT_TRUE(Attach([&](QDialog& dialog) {
        removeWithFile(dialog);
        ExpectDialog([](QDialog& notDeleted) { notDeleted.accept(); });
    }));
    EXPECT_EQ(m_library.Sql("SELECT PICID FROM KV_PICINFO WHERE AUDIOFILE <> ''"), "copy");
    EXPECT_TRUE(QFile::exists(m_wave));
}

TEST_F(AttachSound, ARecordingGetsAFreeNameInTheAlbumsFolder)
{
    UseSoundCard();
    const QString taken = WriteFile(DefaultMediaLibrariesFolder() + "/Trip/a.WAV", "another sound");
    Attach([](QDialog& dialog) {
        ExpectDialog([](QDialog& recorder) {
            Child<QPushButton>(recorder, "record").click();
            EXPECT_TRUE(WaitUntil([&] { return Child<QPushButton>(recorder, "clear").isEnabled(); }));
            Press(recorder);
        });
        Child<QPushButton>(dialog, "record").click();
    });
    EXPECT_EQ(Stored(), DefaultMediaLibrariesFolder() + "/Trip/a (2).WAV");
    EXPECT_EQ(ReadFile(taken), "another sound");
}

TEST_F(AttachSound, AnUnreadableRecordIsNotOverwritten)
{
    EXPECT_FALSE(Attach([&](QDialog&) { m_library.Sql("DELETE FROM KV_PICINFO"); }));
    EXPECT_THAT(TakeMessages().toStdString(), testing::HasSubstr("could not be read"));
    EXPECT_EQ(m_library.Sql("SELECT count(*) FROM KV_PICINFO"), "0");
}

} // namespace
} // namespace tessaly

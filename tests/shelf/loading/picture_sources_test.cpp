#include "shelf/loading/picture_sources.h"
#include "shelf/loading/scanner_source.h"
#include "tests/kit/sample_plugin/sample_plugin.h"
#include "tests/shelf/fixture/open_library.h"

namespace tessaly {
namespace {

using namespace testkit;

class PictureSources : public OpenLibrary {
protected:
    PictureSources()
    {
        m_library.AddAlbum({.name = "Locked", .readOnly = true});
        QDir::home().mkdir("card");
    }

    void RunOn(const QString& selected)
    {
        RunPictureSourcePlugIn(m_doc, nullptr, m_plugIn, &Album(selected));
    }

    const QString m_plugIn = RegisterSamplePlugIn();
};

TEST_F(PictureSources, AreConfiguredHereAndExecutedByTheAlbumsProgram)
{
    OpenWith("AB");
    RunOn("B");
    EXPECT_EQ(TakeCalls(Id("B")).last(), "LoadPictures " + m_plugIn + "|Folder");

    RunOn("Locked");
    EXPECT_EQ(
        m_library.Sql("select ALBUMTYPE, Description from KV_ALBUMS where ALBUMNAME = 'Search Results'"),
        "2|Not in A B");
    EXPECT_EQ(TakeCalls(Id("Search Results")).last(), "LoadPictures " + m_plugIn + "|Folder");
    EXPECT_EQ(TakeMessages(), "");
}

TEST_F(PictureSources, AnAlbumThatDoesNotAnswerIsToldAsSuchOnce)
{
    CAlbumSet(m_library.Database()).InsertAlbum({.id = "mute", .name = "Mute"});
    Open();
    m_doc.SetAlbumReplyTimeLimit(std::chrono::milliseconds(300));
    RunOn("Mute");
    EXPECT_EQ(TakeMessages(), "The other program does not answer.");
    EXPECT_THAT(TakeCalls("mute"), testing::Contains("LoadPictures " + m_plugIn + "|Folder"));
}

TEST_F(PictureSources, AScannerFillsANewAlbumNamedAfterTheDay)
{
    Open();
    ExpectDialog([](QDialog& dialog) { Press(dialog, QDialogButtonBox::Cancel); });
    OnTwainSource(m_doc, nullptr, "Flatbed", nullptr);
    EXPECT_EQ(Shown(), "Locked");

    ExpectDialog([](QDialog& dialog) { Press(dialog); });
    OnTwainSource(m_doc, nullptr, "Flatbed", nullptr);
    const QString albumId =
        m_library.Sql("select ALBUMID from KV_ALBUMS where ALBUMTYPE = 1 and ALBUMNAME like "
                      "'New Pictures %/%/%' and Description like 'Pictures loaded on %'");
    EXPECT_THAT(TakeCalls(albumId), testing::Contains("LoadFromTwain Flatbed|0|1"));
}

TEST_F(PictureSources, CancelMakesNoAlbum)
{
    Open();
    QDir::home().rmdir("card");
    RunOn("Locked");
    EXPECT_EQ(Shown(), "Locked");
    EXPECT_THAT(m_programs, testing::IsEmpty());
    EXPECT_EQ(TakeMessages(), "");
}

TEST_F(PictureSources, ABusyAlbumsRefusalIsReported)
{
    m_library.AddAlbum("A");
    m_library.Sql("update KV_ALBUMS set ALBUMID = 'bsy' where ALBUMNAME = 'A'");
    Open();
    RunOn("A");
    EXPECT_EQ(TakeMessages(),
              "The album \"A\" is busy loading other pictures. Try again when it has finished.");
}

} // namespace
} // namespace tessaly

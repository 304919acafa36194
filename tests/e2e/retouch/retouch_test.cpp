// The real editor, on a bus and a screen, alone and with the real album.

#include "interfaces/album.h"
#include "interfaces/picture.h"
#include "platform/automation/running_objects.h"
#include "platform/base/folders.h"
#include "tests/e2e/kit/screen.h"
#include "tests/kit/library/test_library.h"
#include "tests/kit/pictures/pictures.h"

namespace tessaly {
namespace {

using namespace testkit;
using automation::AlbumProxy;
using automation::PictureProxy;

/// A program of our own, which ends with the test.
template <typename Proxy>
struct Running {
    Running(const QString& program, const QStringList& arguments = {"/Automation"})
        : process(InstalledFile(program), arguments),
          proxy(QString("org.velmora.Tessaly.%1.p%2").arg(Proxy::kClassName).arg(process.processId()))
    {
        EXPECT_TRUE(WaitUntil([this] { return proxy.IsRunning(); }));
    }

    bool EndsWell() const
    {
        return WaitUntil([this] { return process.state() == QProcess::NotRunning; }) &&
               process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }

    ChildProcess process;
    Proxy proxy;
};

void ExpectTitle(const ScreenWindow& editor, const QString& name)
{
    EXPECT_TRUE(WaitUntil([&] { return editor.Title() == name + " - Tessaly Retouch"; }))
        << qPrintable(editor.Title());
}

QString Crc32ByPython(const QByteArray& bytes)
{
    return Run("/usr/bin/python3", {"-c", "import sys, zlib; print(zlib.crc32(sys.stdin.buffer.read()))"},
               bytes)
        .trimmed();
}

class RetouchProgram : public testing::Test {
protected:
    RetouchProgram() { UseSessionBus(); }

    QByteArray Blob(BlobKind kind) const
    {
        return CKVPicSet(m_library.Database()).ReadBlob(m_picId, kind).value().Data();
    }

    PrivateDisplay m_display;
    TestLibrary m_library;
    QString m_albumId = m_library.AddAlbum("Trip");
    QString m_picId = m_library.AddStoredPicture(m_albumId, "Beach", {640, 480});
};

TEST_F(RetouchProgram, TheAlbumOpensOneEditorForAPictureAndIsToldWhenItIsSaved)
{
    ChildProcess monitor("dbus-monitor", {"--session", "member=Notify"});
    monitor.ReadLine();
    Running<AlbumProxy> album("album");
    ASSERT_EQ(album.proxy.LoadAlbum(m_library.Path(), m_albumId, false), S_OK);
    const ScreenWindow albumWindow = ScreenWindow::WaitFor(" - Tessaly Album$");
    albumWindow.Keys({"ctrl+a", "Return"});
    const ScreenWindow editor = ScreenWindow::WaitFor("^Beach - Tessaly Retouch$");
    EXPECT_EQ(editor.Geometry().width(), 640);

    editor.Keys({"ctrl+r"});
    ExpectTitle(editor, "Beach*");
    editor.Keys({"ctrl+s"});
    ExpectTitle(editor, "Beach");
    EXPECT_EQ(QImage::fromData(Blob(BlobKind::Picture)).size(), QSize(480, 640));
    EXPECT_EQ(QImage::fromData(Blob(BlobKind::Thumbnail)).size(), QSize(107, 143));

    QString line;
    while (!(line = monitor.ReadLine()).contains("member=Notify"))
        ASSERT_FALSE(line.isEmpty());
    EXPECT_TRUE(line.contains(QString("Album.p%1 ").arg(album.process.processId()))) << qPrintable(line);
    const auto argument = [&] { return monitor.ReadLine().simplified().section(' ', 1); };
    EXPECT_EQ(argument(), "6");
    EXPECT_EQ(argument(), '"' + m_picId + '"');
    EXPECT_EQ(argument(), "\"\"");
    for (const BlobKind kind : {BlobKind::Picture, BlobKind::Thumbnail})
        EXPECT_EQ(static_cast<quint32>(argument().toInt()), Crc32ByPython(Blob(kind)).toUInt());

    albumWindow.Keys({"Return"});
    EXPECT_TRUE(WaitUntil([&] { return editor.IsActive(); }));
    EXPECT_EQ(automation::RunningObjects(PictureProxy::kClassName).size(), 1);

    // The editor closes with the album, but not over unsaved changes.
    editor.Keys({"ctrl+l"});
    ExpectTitle(editor, "Beach*");
    album.proxy.PostClose();
    EXPECT_TRUE(album.EndsWell());
    ScreenWindow::WaitFor("^Tessaly Retouch$").Keys({"alt+y"});
    EXPECT_TRUE(WaitUntil([] { return automation::RunningObjects(PictureProxy::kClassName).isEmpty(); }));
    EXPECT_EQ(QImage::fromData(Blob(BlobKind::Picture)).size(), QSize(640, 480));
}

TEST_F(RetouchProgram, LoadPictureSaysWhyItFailed)
{
    const Running<PictureProxy> editor("retouch");
    EXPECT_EQ(editor.proxy.LoadPicture(m_library.Path(), {}, false), MakeResult(0x8004000A));
    EXPECT_EQ(editor.proxy.GetPicID(), "");
    EXPECT_EQ(editor.proxy.LoadPicture(HomePath("missing.mdb"), m_picId, false), E_FAIL);
    editor.proxy.Close();
    ScreenWindow::WaitFor("^Tessaly Retouch$").Keys({"Return"});
    EXPECT_TRUE(editor.EndsWell());
}

TEST_F(RetouchProgram, AFailureIsShownAfterItsAnswerAndHoldsUpNoCall)
{
    const Running<PictureProxy> editor("retouch");
    EXPECT_EQ(editor.proxy.LoadPicture(HomePath("missing.mdb"), m_picId, false), E_FAIL);
    const ScreenWindow failure = ScreenWindow::WaitFor("^Tessaly Retouch$");

    // The box is no dialog of the user's: calls are carried out while it is open. The editor tells which
    // library it shows a picture of, as it was named.
    const QString spelt = QFileInfo(m_library.Path()).path() + "/./" + QFileInfo(m_library.Path()).fileName();
    QElapsedTimer answered;
    answered.start();
    EXPECT_EQ(editor.proxy.LoadPicture(spelt, m_picId, false), S_OK);
    EXPECT_LT(answered.elapsed(), 1000);
    failure.Keys({"Return"});
    ASSERT_TRUE(failure.WaitUntilGone());
    EXPECT_EQ(editor.proxy.GetPicID(), m_picId);
    EXPECT_EQ(editor.proxy.GetDatabase(), spelt);
    ExpectTitle(ScreenWindow::WaitFor("^Beach - Tessaly Retouch$"), "Beach");
    editor.proxy.Close();
    EXPECT_TRUE(editor.EndsWell());
}

TEST_F(RetouchProgram, ALockedLibraryIsRefusedAsBusyAtOnceWithoutAQuestion)
{
    m_library.Database().Execute("PRAGMA journal_mode = DELETE"); // as an archive, or an older library
    const Running<PictureProxy> editor("retouch");
    LockHolder other(m_library.Path());
    QElapsedTimer answered;
    answered.start();
    EXPECT_EQ(editor.proxy.LoadPicture(m_library.Path(), m_picId, false), MakeResult(0x800400AA));
    EXPECT_LT(answered.elapsed(), 1000);

    // No box was left behind to hold up the next call.
    other.Release();
    EXPECT_EQ(editor.proxy.LoadPicture(m_library.Path(), m_picId, false), S_OK);
    ExpectTitle(ScreenWindow::WaitFor("^Beach - Tessaly Retouch$"), "Beach");
    editor.proxy.Close();
    EXPECT_TRUE(editor.EndsWell());
}

// The user is asked where the file went only once the album has its answer.
TEST_F(RetouchProgram, AMissingLinkedFileIsAskedForAfterTheAnswer)
{
    const QString linked = m_library.AddLinkedPicture(m_albumId, HomePath("gone/photo.jpg"));
    const Running<PictureProxy> editor("retouch");
    QElapsedTimer answered;
    answered.start();
    EXPECT_EQ(editor.proxy.LoadPicture(m_library.Path(), linked, false), S_OK);
    EXPECT_LT(answered.elapsed(), 1000);
    const ScreenWindow question = ScreenWindow::WaitFor("^Picture File Not Found$");
    EXPECT_EQ(editor.proxy.LoadPicture(m_library.Path(), m_picId, false), MakeResult(0x800400AA));
    question.Keys({"Escape"});
    // Without its picture the editor has nothing to show, and ends.
    EXPECT_TRUE(editor.EndsWell());
}

TEST_F(RetouchProgram, AFailedSaveOverAReadOnlyFileLosesNothing)
{
    const QString path = WritePhoto(HomePath("photo.jpg"), {640, 480});
    const QByteArray before = ReadFile(path);
    QFile::setPermissions(path, QFile::ReadOwner);
    const Running<PictureProxy> program("retouch", {path});
    const ScreenWindow editor = ScreenWindow::WaitFor("^photo.jpg - ");
    ASSERT_TRUE(WaitUntil([] { return ScreenWindow::Find("^Tessaly Studio$").isEmpty(); })) << "the splash";

    editor.Keys({"ctrl+r"});
    ExpectTitle(editor, "photo.jpg*");
    editor.Keys({"ctrl+s"});
    const ScreenWindow saveAs = ScreenWindow::WaitFor("^Save As$");
    saveAs.Keys({"Return"});
    QList<ScreenWindow> replace;
    ASSERT_TRUE(WaitUntil([&] {
        replace = ScreenWindow::Find("^(Save As|Tessaly Retouch)$");
        return replace.removeAll(saveAs) && !replace.isEmpty();
    }));
    replace.first().Keys({"alt+y"});
    ASSERT_TRUE(saveAs.WaitUntilGone());
    const ScreenWindow failure = ScreenWindow::WaitFor("^Tessaly Retouch$");
    failure.Keys({"Return"});
    ASSERT_TRUE(failure.WaitUntilGone());

    EXPECT_EQ(ReadFile(path), before);
    ExpectTitle(editor, "photo.jpg*");
}

TEST_F(RetouchProgram, ADamagedFileGivesAMessageAndTheEmptyWindow)
{
    const Running<PictureProxy> program("retouch", {WriteFile(HomePath("bad.jpg"), "no picture")});
    const ScreenWindow message = ScreenWindow::WaitFor("^Tessaly Retouch$");
    ASSERT_TRUE(WaitUntil([] { return ScreenWindow::Find("^Tessaly Studio$").isEmpty(); })) << "the splash";
    message.Keys({"Return"});
    ASSERT_TRUE(message.WaitUntilGone());
    ScreenWindow::WaitFor("^.none. - Tessaly Retouch$").Keys({"ctrl+q"});
    EXPECT_TRUE(program.EndsWell());
}

} // namespace
} // namespace tessaly

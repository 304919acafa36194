// The whole way of a portable player: made from an album with the wizard's first answers, saved, and run
// by somebody else.

#include "album/plugin_host/run_sites.h"
#include "platform/modules/classes.h"
#include "shared/plugin_api/plugins.h"
#include "tests/album/fixture/open_album.h"
#include "tests/e2e/kit/screen.h"
#include "tests/kit/pictures/pictures.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QWizard>

namespace tessaly {
namespace {

using namespace testkit;

constexpr QSize kPhoto{800, 600};
constexpr char kTrailer[] = "14159265";

class PortablePlayer : public OpenAlbum {
protected:
    void AddPhotos(const QStringList& names)
    {
        int seed = 0;
        for (const QString& name : names)
            m_library.AddPicture(m_albumId,
                                 PictureOfBytes(JpegBytes(PhotoBitmap(kPhoto, ++seed)), PicStorage::Jpeg),
                                 {.name = name});
        Load(m_albumId);
    }

    /// Finish on the first page, then Save as `path` and Close.
    Result MakeAndSave(const QString& path)
    {
        ExpectDialog(
            [](QDialog& wizard) { dynamic_cast<QWizard&>(wizard).button(QWizard::FinishButton)->click(); });
        ExpectDialog([path](QDialog& actions) {
            ExpectDialog([path](QDialog& dialog) {
                auto& files = dynamic_cast<QFileDialog&>(dialog);
                files.setDirectory(QFileInfo(path).path());
                Child<QLineEdit>(dialog, "fileNameEdit").setText(QFileInfo(path).fileName());
                Press(dialog, QDialogButtonBox::Save);
            });
            Child<QPushButton>(actions, "save").click();
            actions.reject();
        });
        return RunAlbumPlugIn(m_doc, nullptr, modules::ClassIdText(kPlayerKitClass));
    }
};

TEST_F(PortablePlayer, MadeWithTheFirstAnswersRunsAnywhere)
{
    AddPhotos({"Sea", "Sand", "Sky"});
    const QString saved = HomePath("Pictures.run");
    ASSERT_EQ(MakeAndSave(saved), S_OK);
    EXPECT_EQ(TakeMessages(), "");

    const QByteArray package = ReadFile(saved);
    const QByteArray player = ReadFile(ToolPath("../bin/player"));
    EXPECT_TRUE(package.startsWith(player));
    EXPECT_TRUE(package.endsWith(kTrailer));
    EXPECT_TRUE(QFileInfo(saved).isExecutable());

    // Somewhere else, for somebody without the suite's settings.
    const QString copy = HomePath("elsewhere/Pictures.run");
    QDir().mkpath(QFileInfo(copy).path());
    ASSERT_TRUE(QFile::copy(saved, copy));
    ASSERT_TRUE(QFile(copy).setPermissions(QFile(saved).permissions()));
    const PrivateDisplay display;
    const QString emptyHome = HomePath("stranger");
    QDir().mkpath(emptyHome);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", emptyHome);
    environment.remove("XDG_CONFIG_HOME");
    environment.remove("XDG_DATA_HOME");
    ChildProcess program(copy, {}, environment);
    const ScreenWindow window = ScreenWindow::WaitFor("^Portable Player - Sea$");
    window.Keys({"Return"}); // from the thumbnails to the first picture
    window.Keys({"Left"});
    EXPECT_TRUE(WaitUntil([&] { return window.Title() == "Portable Player - Sky"; }));
    program.kill();
}

} // namespace
} // namespace tessaly

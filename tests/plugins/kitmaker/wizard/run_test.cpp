#include "album/plugin_host/run_sites.h"
#include "plugins/kitmaker/player_program.h"
#include "shared/support/profile.h"
#include "tests/kit/desktop.h"
#include "tests/plugins/kitmaker/wizard/kit_wizard_fixture.h"

#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tessaly {
namespace {

using namespace testkit;

const QString kPlayerKit = "{41C6B321-E30F-11D0-9475-00A02416ECC4}";

using KitRun = KitWizard;

/// The packages that wait in the temporary folder.
QStringList WaitingPackages()
{
    QStringList found;
    for (QDirIterator files(QDir::tempPath(), {"*.run"}, QDir::Files, QDirIterator::Subdirectories);
         files.hasNext();)
        found << files.next();
    return found;
}

TEST_F(KitRun, SaysSoForAnAlbumWithoutPictures)
{
    ASSERT_TRUE(m_doc.LoadAlbum(m_library.AddAlbum("Empty")));
    ExpectMessageBox("There are no pictures to create a Portable Player with.");
    EXPECT_EQ(RunAlbumPlugIn(m_doc, nullptr, kPlayerKit), S_OK);
    EXPECT_EQ(WaitingPackages(), QStringList());
}

TEST_F(KitRun, KeepsThePackageOnlyWhileSomethingElseMayReadIt)
{
    const FakeDesktopProgram mailer("xdg-email");
    for (const bool mailed : {false, true}) {
        SCOPED_TRACE(mailed);
        ExpectDialog([](QDialog& dialog) {
            auto& wizard = dynamic_cast<QWizard&>(dialog);
            GoTo(wizard, Show);
            Child<QLineEdit>(wizard, "delay").setText("7");
            Click(wizard, QWizard::FinishButton);
        });
        QString package;
        ExpectDialog([&](QDialog& actions) {
            EXPECT_THAT(Child<QLabel>(actions, "summary").text().toStdString(),
                        testing::StartsWith("The Player you have just created contains 3 pictures and is "));
            // The choices are kept before the player is built.
            EXPECT_EQ(ProfileOf("Portable Player").GetInt("Settings", "DelayMS", 0), 7000);
            const QStringList waiting = WaitingPackages();
            ASSERT_EQ(waiting.size(), 1);
            package = waiting.front();
            if (mailed)
                Click(actions, "mail");
            Click(actions, "close");
        });
        EXPECT_EQ(RunAlbumPlugIn(m_doc, nullptr, kPlayerKit), S_OK);
        EXPECT_EQ(TakeMessages(), "");
        EXPECT_EQ(QFile::exists(package), mailed) << package.toStdString();
        if (mailed) {
            EXPECT_TRUE(ReadFile(package).startsWith(PlayerProgram()));
        }
    }
}

} // namespace
} // namespace tessaly

#include "tests/e2e/journey/journey.h"

#include "platform/base/folders.h"
#include "shared/support/file_names.h"
#include "tests/kit/library/test_library.h"

#include <QImageReader>

namespace tessaly::journey {

void Journey::Export()
{
    const QString folder = HomePath("Exported");
    m_holiday->Keys({"alt+a", "e"});
    const ScreenWindow wizard = ScreenWindow::WaitFor("^Export Pictures to Files$");
    wizard.Keys({"alt+w", "ctrl+a"});
    wizard.Type(folder);
    // The pictures are written as they are stored.
    NextPages(wizard, 1);
    wizard.Keys({"alt+f"});
    Answer(ScreenWindow::WaitFor("^Tessaly Album$"), {"Return"});

    EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name),
              QStringList({"beach.JPG", "harbour.JPG", "meadow.JPG"}));
    EXPECT_EQ(QImageReader(folder + "/beach.JPG").size(), kPhotoSize.transposed());
    EXPECT_EQ(ReadFile(folder + "/harbour.JPG"), ReadFile(PhotoFolder() + "/harbour.jpg"));
}

void Journey::BuildAndRunAPlayer()
{
    const QString saved = HomePath("Pictures.run");
    m_holiday->Keys({"alt+a", "c"});
    // Finished with the first answers.
    ScreenWindow::WaitFor("^Create Portable Player$").Keys({"alt+f"});
    const ScreenWindow actions = ScreenWindow::WaitFor("^Portable Player Actions$");
    actions.Keys({"alt+s"});
    const ScreenWindow saveAs = ScreenWindow::WaitFor("^Save As$");
    saveAs.Type(saved);
    Answer(saveAs, {"Return"});
    ASSERT_TRUE(WaitUntil([&] { return QFileInfo(saved).isExecutable(); }));
    Answer(actions, {"alt+c"});

    ChildProcess player(saved);
    const ScreenWindow window = ScreenWindow::WaitFor("^Portable Player - beach$", player.processId());
    window.Keys({"Return"}); // from the thumbnails to the first picture
    window.Keys({"Left"});
    EXPECT_TRUE(WaitUntil([&] { return window.Title() == "Portable Player - meadow"; }))
        << qPrintable(window.Title());
}

void Journey::BrowseADisc()
{
    // A disc made of the exported files, with the index that goes with them.
    const QString disc = HomePath("Disc");
    QByteArray index =
        QString("[CDIndex]\r\nFileCount=%1\r\nDelay=60000\r\n").arg(kPhotoNames.size()).toUtf8();
    for (int number = 1; number <= kPhotoNames.size(); ++number) {
        const QString& name = kPhotoNames[number - 1];
        WriteFile(disc + "/PICTURES/" + name + ".jpg", ReadFile(HomePath("Exported/" + name + ".JPG")));
        index += QString("[File%1]\r\nFile=PICTURES\\%2.jpg\r\nFieldCount=1\r\nField1=Title||%2\r\n")
                     .arg(number)
                     .arg(name)
                     .toUtf8();
    }
    WriteFile(disc + "/DISCBROWSE.NDX", index);

    ChildProcess browser(InstalledFile("discbrowse"), {disc + "/DISCBROWSE.NDX"});
    const ScreenWindow window = ScreenWindow::WaitFor("^Tessaly DiscBrowse - beach$", browser.processId());
    window.Keys({"Right"});
    EXPECT_TRUE(WaitUntil([&] { return window.Title() == "Tessaly DiscBrowse - harbour"; }))
        << qPrintable(window.Title());
}

void Journey::ArchiveAndRestore()
{
    const QString archive = DefaultMediaLibrariesFolder() + "/Holiday.tsa";
    m_holiday->Keys({"alt+a", "a"});
    Answer(ScreenWindow::WaitFor("^Archive Album$"), {"Return"});
    Answer(ScreenWindow::WaitFor("^Tessaly Album$"), {"Return"});
    ASSERT_TRUE(QFile::exists(archive));
    EXPECT_EQ(Sql(archive, "PRAGMA integrity_check; SELECT NAME FROM KV_PICINFO ORDER BY NAME"),
              "ok\n" + kPhotoNames.join('\n'));

    m_library->Keys({"alt+a", "t"});
    const ScreenWindow open = ScreenWindow::WaitFor("^Open$");
    open.Type(archive);
    Answer(open, {"Return"});
    Answer(BoxOf(*m_library, kLibraryTitle), {"Return"});
    EXPECT_EQ(PicturesOf("Holiday 2", "NAME"), kPhotoNames.join('\n'));
}

} // namespace tessaly::journey

#include "platform/base/errors.h"
#include "shared/archive/archive_album.h"
#include "shared/archive/open_archive.h"
#include "shared/database/field_names.h"
#include "shared/dialogs/picture/pic_button.h"
#include "tests/kit/kit.h"
#include "tests/kit/library/test_library.h"
#include "tests/kit/pictures/pictures.h"

#include <QListView>
#include <QRadioButton>
#include <QScreen>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>

namespace tessaly {
namespace {

using namespace testkit;

class Archive : public testing::Test {
protected:
    Archive() { QDir().mkpath(HomePath("out")); }

    ArchiveCounts Save(ExternalFiles files = ExternalFiles::Load, const ArchiveProgress& progress = {})
    {
        return SaveAlbumArchive(m_library.Database(), m_trip, m_path, files, progress);
    }

    /// Of a blob of one segment.
    QByteArray Blob(const QString& picId, int kind) const
    {
        const QString query = "select hex(BLOB_SEGMENT) from KV_BLOB where BLOB_PERSON_ID = '%1' and "
                              "BLOB_IMAGE_ID = '%2'";
        return QByteArray::fromHex(Sql(m_path, query.arg(picId).arg(kind)).toLatin1());
    }

    static QStringList Outputs() { return QDir(HomePath("out")).entryList(QDir::Files | QDir::Hidden); }

    /// The library's file and its journals by other names: links to it and to its folder, and a hard link.
    QStringList LibraryFiles() const
    {
        const QFileInfo library(m_library.Path());
        QFile::link(library.filePath(), HomePath("soft.tsa"));
        std::filesystem::create_hard_link(library.filePath().toStdString(),
                                          HomePath("hard.tsa").toStdString());
        QFile::link(library.path(), HomePath("linked"));
        const QString linked = HomePath("linked/") + library.fileName();
        return {library.filePath(),   library.filePath() + "-wal", HomePath("soft.tsa"),
                HomePath("hard.tsa"), linked + "-journal",         linked + "-wal",
                linked + "-shm"};
    }

    static QString Refusal(const QString& path)
    {
        return path +
               "\nThis file holds the album library itself. Please choose another name for the archive.";
    }

    TestLibrary m_library;
    QString m_trip = m_library.AddAlbum({.name = "Trip/98", .type = 3, .description = "By the sea"});
    QString m_path = HomePath("out/Trip.tsa");
};

TEST_F(Archive, HoldsTheAlbumWithItsFilesAndSoundsButNotWhatIsUnreadable)
{
    const QString photo = WritePhoto(HomePath("photo.jpg"));
    const QString sound = WriteFile(HomePath("waves.wav"), "RIFF waves");
    const QString stored = m_library.AddPicture(m_trip, PictureOfBytes("picture"),
                                                {.source = photo, .audioFile = sound, .name = "stored"},
                                                PictureOfBytes("thumbnail"));
    const QString damaged = m_library.AddStoredPicture(m_trip, "damaged");
    m_library.Sql("update KV_BLOB set BLOB_TOTAL_SIZE = '999999' where BLOB_PERSON_ID = '" + damaged + "'");
    m_library.AddLinkedPicture(m_trip, HomePath("gone.jpg"));
    const QString linked = m_library.AddLinkedPicture(m_trip, photo);
    m_library.AddStoredPicture(m_library.AddAlbum("Other"), "other");
    CFieldNameMap names;
    ASSERT_TRUE(names.Load(m_library.Database(), m_trip) && names.SetFieldName(DataFieldId::Data1, "Place"));

    EXPECT_EQ(Save(ExternalFiles::Leave), (ArchiveCounts{3, 4}));
    EXPECT_TRUE(Blob(linked, 0).startsWith(photo.toUtf8() + '\0'));
    EXPECT_EQ(Blob(stored, 1), "");

    m_library.Sql("delete from KV_BLOB where instr(BLOB_SEGMENT, cast('gone.jpg' as blob))");
    EXPECT_EQ(Save(), (ArchiveCounts{2, 4}));
    EXPECT_EQ(TakeMessages(), "");
    EXPECT_EQ(Blob(stored, 0), "picture");
    EXPECT_EQ(Blob(stored, 1), "RIFF waves");
    EXPECT_EQ(Blob(stored, 2), "thumbnail");
    EXPECT_EQ(Blob(linked, 0), ReadFile(photo));
    EXPECT_EQ(Sql(m_path,
                  "pragma integrity_check; select ALBUMNAME, ALBUMTYPE, Description from KV_ALBUMS;"
                  "select USERNAME from KV_FIELDNAMES join KV_ALBUMS using (ALBUMID) "
                  "where DBFIELDNAME = 'DATA1';"
                  "select count(*) from KV_PICINFO; select PICID from KV_ALBUMPICS order by ORDERINDEX"),
              "ok\nTrip/98|3|By the sea\nPlace\n2\n" + stored + '\n' + linked);
    EXPECT_EQ(Outputs(), QStringList("Trip.tsa"));
}

TEST_F(Archive, ASecondAlbumInOneArchiveGetsAnotherNameAndOtherIds)
{
    m_library.AddStoredPicture(m_trip, "a");
    Save();
    WriteAlbumArchive(m_library.Database(), m_trip, *OpenDaoDatabase(m_path), ExternalFiles::Load);
    EXPECT_EQ(Sql(m_path, "select ALBUMNAME from KV_ALBUMS order by 1;"
                          "select count(distinct PICID) from KV_ALBUMPICS join KV_PICINFO using (PICID)"),
              "Trip/98\nTrip/98 2\n2");
}

/// As on a disk that fills up once this much is written.
void SaveOnFullDisk(const std::function<void()>& save, rlim_t room)
{
    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    const rlimit small{room, usual.rlim_max};
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    EXPECT_ANY_THROW(save());
    setrlimit(RLIMIT_FSIZE, &usual);
    std::signal(SIGXFSZ, handler);
}

TEST_F(Archive, StopAndAFullDiskLeaveTheOldArchiveAndNothingElse)
{
    WriteFile(m_path, "old");
    const auto ownerAndGroup = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    QFile::setPermissions(m_path, ownerAndGroup);
    const auto permissions = QFile::permissions(m_path);
    m_library.Fill(m_trip, 3, PictureOfBytes(QByteArray(500'000, 'p')));

    EXPECT_THROW(Save(ExternalFiles::Load, [](int done, int) { return done < 2; }), UserAbort);
    SaveOnFullDisk([&] { Save(); }, 600'000);
    // More than the engine keeps in memory: its journal is on the disk when the disk fills up.
    m_library.Fill(m_trip, 25, PictureOfBytes(QByteArray(1'000'000, 'p')));
    SaveOnFullDisk([&] { Save(); }, 550'000);
    TakeMessages();

    EXPECT_EQ(ReadFile(m_path), "old");
    EXPECT_EQ(Outputs(), QStringList("Trip.tsa"));
    EXPECT_EQ(Save(), (ArchiveCounts{28, 28}));
    EXPECT_EQ(QFile::permissions(m_path), permissions);
}

TEST_F(Archive, WhatAKilledArchiveOfTheSameFileLeftIsRemovedButNothingElse)
{
    m_library.AddStoredPicture(m_trip, "a");
    QDir().mkpath(HomePath("out"));
    WriteFile(LeaveAbandonedFile(m_path) + "-journal", "left");
    const QString other = QFileInfo(LeaveAbandonedFile(HomePath("out/Other.tsa"))).fileName();
    const QStringList kept{other, ".unfinished-Ab12Cd", "notes.txt"};
    for (const QString& name : kept.mid(1))
        WriteFile(HomePath("out/") + name, "left");
    EXPECT_EQ(Save(), (ArchiveCounts{1, 1}));
    EXPECT_THAT(Outputs(), testing::UnorderedElementsAreArray(kept + QStringList{"Trip.tsa"}));
}

TEST_F(Archive, NeverReplacesTheLibrary)
{
    m_library.AddStoredPicture(m_trip, "a");
    for (const QString& path : LibraryFiles()) {
        m_path = path;
        EXPECT_THROW(Save(), Error) << path.toStdString();
    }
    EXPECT_EQ(m_library.Sql("select ALBUMID from KV_ALBUMS"), m_trip);
    EXPECT_FALSE(QFile::exists(m_library.Path() + "-journal"));
}

TEST_F(Archive, AnotherMountOfTheLibrarysFolderIsRefusedToo)
{
    m_library.AddStoredPicture(m_trip, "a");
    const QFileInfo library(m_library.Path());
    const BindMount mount(library.path(), HomePath("bound"));
    if (!mount.IsMounted())
        GTEST_SKIP() << "This system gives no right to mount a folder.";
    for (const char* ending : {"", "-journal", "-wal", "-shm"}) {
        const QString path = HomePath("bound/") + library.fileName() + ending;
        m_path = path;
        EXPECT_THROW(Save(), Error) << path.toStdString();
        EXPECT_FALSE(PreviewArchive(path, m_library.Path()));
        EXPECT_EQ(TakeMessages(), Refusal(path));
    }
    EXPECT_FALSE(QFile::exists(m_library.Path() + "-journal"));
    EXPECT_EQ(m_library.Sql("select ALBUMID from KV_ALBUMS"), m_trip);
}

// A path is shown on one line, whatever its name holds, by the refusal and by the question alike.
TEST_F(Archive, APathWithALineBreakIsShownAsAnEscape)
{
    const QString link = HomePath("new\nline.tsa");
    ASSERT_TRUE(QFile::link(m_library.Path(), link));
    const QString shown = HomePath("new\\nline.tsa");
    m_path = link;
    try {
        Save();
        ADD_FAILURE();
    } catch (const Error& error) {
        EXPECT_EQ(error.Text(), Refusal(shown));
    }
    EXPECT_FALSE(PreviewArchive(link, m_library.Path()));
    EXPECT_EQ(TakeMessages(), Refusal(shown));

    QFile::remove(link);
    WriteFile(link, "old");
    ExpectDialog([&](QDialog& dialog) {
        Child<QLineEdit>(dialog, "path").setText(link);
        ExpectMessageBox(shown + "\nThis file already exists.\n\nReplace existing file?", QMessageBox::No);
        Press(dialog, QDialogButtonBox::Save);
        Press(dialog, QDialogButtonBox::Cancel);
    });
    EXPECT_FALSE(ArchiveAlbum(m_library.Database(), m_trip));
    EXPECT_EQ(ReadFile(link), "old");
}

TEST_F(Archive, TheCommandAsksBeforeReplacingAndReportsTheCounts)
{
    m_library.AddStoredPicture(m_trip, "a");
    m_library.Fill(m_trip, 2);
    WriteFile(m_path, "old");
    const QString question = m_path + "\nThis file already exists.\n\nReplace existing file?";
    ExpectDialog([&](QDialog& dialog) {
        EXPECT_EQ(Child<QLineEdit>(dialog, "path").text(), HomePath("Trip-98.tsa"));
        Child<QLineEdit>(dialog, "path").setText(m_path);
        Child<QRadioButton>(dialog, "leaveFiles").click();
        for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
            EXPECT_TRUE(dialog.isVisible());
            ExpectMessageBox(question, answer);
            Press(dialog, QDialogButtonBox::Save);
        }
    });
    EXPECT_TRUE(ArchiveAlbum(m_library.Database(), m_trip));
    const QString messages = TakeMessages();
    EXPECT_TRUE(messages.startsWith("1 pictures from the album \"Trip/98\" have been saved in the archive."));
    EXPECT_TRUE(messages.endsWith("2 picture(s) could not be saved in the archive."));

    ExpectDialog([](QDialog& dialog) {
        EXPECT_TRUE(Child<QRadioButton>(dialog, "leaveFiles").isChecked());
        Press(dialog, QDialogButtonBox::Save);
    });
    StopNextProgressDialog();
    EXPECT_FALSE(ArchiveAlbum(m_library.Database(), m_trip));
    EXPECT_EQ(TakeMessages(), "");
    EXPECT_FALSE(QFile::exists(HomePath("Trip-98.tsa")));
}

TEST_F(Archive, TheDialogRefusesTheLibraryBeforeAskingToReplaceIt)
{
    const QByteArray library = ReadFile(m_library.Path());
    ExpectDialog([&](QDialog& dialog) {
        for (const QString& path : LibraryFiles()) {
            Child<QLineEdit>(dialog, "path").setText(path);
            ExpectMessageBox(Refusal(path));
            Press(dialog, QDialogButtonBox::Save);
            EXPECT_TRUE(dialog.isVisible());
        }
        Press(dialog, QDialogButtonBox::Cancel);
    });
    EXPECT_FALSE(ArchiveAlbum(m_library.Database(), m_trip));
    EXPECT_EQ(TakeMessages(), "");
    EXPECT_TRUE(ReadFile(m_library.Path()) == library);
}

TEST_F(Archive, ThePreviewPagesThroughItAndItsLoadButtonChoosesTheFile)
{
    m_library.AddStoredPicture(m_trip, "first");
    m_library.AddPicture(m_trip, JpegPicture({20, 10}), {.name = "without thumbnail"});
    Save();

    const auto pageThrough = [this](QDialog& preview) {
        EXPECT_EQ(Child<QLabel>(preview, "albumName").text(), "Trip/98");
        auto& path = Child<QLabel>(preview, "path");
        EXPECT_EQ(path.text(), m_path);
        EXPECT_EQ(path.toolTip(), m_path);
        // Too long for its place, it keeps both its ends.
        QFont large = path.font();
        large.setPixelSize(path.width() * 3 / static_cast<int>(m_path.size()));
        path.setFont(large);
        preview.resize(preview.width() + 1, preview.height());
        EXPECT_TRUE(WaitUntil([&] { return path.text() != m_path; }));
        EXPECT_TRUE(path.text().startsWith(m_path.first(3)) && path.text().endsWith("Trip.tsa"))
            << path.text().toStdString();
        EXPECT_FALSE(Child<QWidget>(preview, "previous").isEnabled());
        Child<QAbstractButton>(preview, "next").click();
        EXPECT_FALSE(Child<QWidget>(preview, "next").isEnabled());
        EXPECT_EQ(Child<QLabel>(preview, "position").text(), "Picture 2");
        EXPECT_EQ(Child<QLabel>(preview, "pictureName").text(), "without thumbnail");
        const auto& pane = Child<CPicButton>(preview, "preview");
        EXPECT_TRUE(WaitUntil([&] { return pane.Picture().GetDimensions() == QSize(20, 10); }));
        Press(preview);
    };
    ExpectDialog([&](QDialog& dialog) {
        const QString junk = WriteFile(HomePath("out/junk.tsa"), QByteArray(4096, 'j'));
        Child<QLineEdit>(dialog, "fileNameEdit").setText(junk);
        Child<QPushButton>(dialog, "previewArchive").click();
        EXPECT_EQ(TakeMessages(), "Unable to open the archive file " + junk +
                                      "\n\nDatabase error:\nfile is not a database\n\nError 800a001a");

        // Typing does this too, but only in a window that has the focus.
        Child<QListView>(dialog, "listView").clearSelection();
        Child<QLineEdit>(dialog, "fileNameEdit").setText(m_path);
        ExpectDialog(pageThrough);
        Child<QPushButton>(dialog, "previewArchive").click();
    });
    EXPECT_EQ(ChooseArchiveFile(m_library.Path()), m_path);
}

TEST_F(Archive, ThePreviewIsNoWiderForTextWithoutSpacesAndShowsWhatARestoreTakes)
{
    m_library.AddStoredPicture(m_trip, "a");
    Save();
    // The narrowest it can be, and that it fits on the screen as shown.
    const auto width = [&] {
        int narrowest = 0;
        ExpectDialog([&](QDialog& dialog) {
            narrowest = dialog.minimumSizeHint().width();
            EXPECT_TRUE(dialog.screen()->availableGeometry().contains(dialog.frameGeometry()))
                << dialog.frameGeometry().width() << "x" << dialog.frameGeometry().height();
            dialog.reject();
        });
        PreviewArchive(m_path, m_library.Path());
        return narrowest;
    };
    const int usual = width();

    const QString name = QString(50, 'W');
    Sql(m_path, QString("update KV_ALBUMS set ALBUMNAME = '%1', Description = '%2' || hex(zeroblob(1000)); "
                        "update KV_PICINFO set NAME = '%1'")
                    .arg(name, QString(5, ' ')));
    EXPECT_EQ(width(), usual);
    ExpectDialog([&](QDialog& dialog) {
        const auto shown = [&](const char* label) {
            return Child<QLabel>(dialog, label).text().remove(QChar(0x200B));
        };
        EXPECT_EQ(shown("albumName"), name);
        EXPECT_EQ(shown("pictureName"), name);
        EXPECT_EQ(shown("description"), QString(5, ' ') + QString(250, '0'));
        dialog.reject();
    });
    PreviewArchive(m_path, m_library.Path());
}

TEST_F(Archive, ThePreviewShowsNamesOnOneLineAndStaysOnTheScreenWhateverTheyHold)
{
    m_library.AddStoredPicture(m_trip, "a");
    Save();
    // Within the limits of what a restore takes, and far beyond them for a picture's name.
    Sql(m_path, "update KV_ALBUMS set ALBUMNAME = 'T' || replace(hex(zeroblob(49)), '00', char(10)), "
                "Description = replace(hex(zeroblob(255)), '00', char(10)); "
                "update KV_PICINFO set NAME = replace(hex(zeroblob(3000)), '00', 'x' || char(10))");
    ExpectDialog([&](QDialog& dialog) {
        EXPECT_TRUE(dialog.screen()->availableGeometry().contains(dialog.frameGeometry()))
            << dialog.frameGeometry().width() << "x" << dialog.frameGeometry().height();
        const auto shown = [&](const char* label) {
            return Child<QLabel>(dialog, label).text().remove(QChar(0x200B));
        };
        EXPECT_EQ(shown("albumName"), 'T' + QString(49, ' '));
        EXPECT_EQ(shown("pictureName"), QString("x ").repeated(25));
        EXPECT_LE(shown("description").count('\n'), 4);
        dialog.reject();
    });
    PreviewArchive(m_path, m_library.Path());
}

TEST_F(Archive, ThePreviewAndTheChooserRefuseTheLibraryByEveryName)
{
    m_library.AddStoredPicture(m_trip, "a");
    const QStringList paths = LibraryFiles();
    for (const QString& path : paths) {
        EXPECT_FALSE(PreviewArchive(path, m_library.Path()));
        EXPECT_EQ(TakeMessages(), Refusal(path));
    }

    ExpectDialog([&](QDialog& dialog) {
        for (const QString& path : {paths[0], HomePath("soft.tsa"), HomePath("hard.tsa")}) {
            Child<QListView>(dialog, "listView").clearSelection();
            Child<QLineEdit>(dialog, "fileNameEdit").setText(path);
            Child<QPushButton>(dialog, "previewArchive").click();
            EXPECT_EQ(TakeMessages(), Refusal(path));
            ExpectMessageBox(Refusal(path));
            dialog.accept();
            EXPECT_TRUE(dialog.isVisible());
        }
        dialog.reject();
    });
    EXPECT_EQ(ChooseArchiveFile(m_library.Path()), std::nullopt);
}

TEST_F(Archive, ADamagedArchiveIsToldOnceAndOffersNoLoad)
{
    m_library.AddStoredPicture(m_trip, "first");
    m_library.AddStoredPicture(m_trip, "second");
    Save();
    const QString malformed = "Database error:\ndatabase disk image is malformed\n\nError 800a000b";
    const auto preview = [&](const QString& path, const QString& messages, bool loadable) {
        ExpectDialog([&](QDialog& dialog) {
            EXPECT_EQ(Child<QDialogButtonBox>(dialog, "buttons").button(QDialogButtonBox::Ok)->isVisible(),
                      loadable);
            Child<QAbstractButton>(dialog, "next").click();
            EXPECT_EQ(TakeMessages(), messages) << path.toStdString();
            dialog.reject();
        });
        EXPECT_FALSE(PreviewArchive(path, m_library.Path()));
    };

    preview(m_path, "", true);
    preview(DamagedCopy(m_path, "KV_BLOB"), malformed, false);
    preview(DamagedCopy(m_path, "KV_PICINFO_PICID"), malformed, false);

    // Not a table is damaged, but every picture is.
    Sql(m_path, "update KV_BLOB set BLOB_TOTAL_SIZE = '999999' where BLOB_IMAGE_ID = '0'");
    preview(m_path, "2 picture(s) could not be loaded from the archive.", false);

    // Without its pictures' places there is nothing to show.
    const QString places = DamagedCopy(m_path, "KV_ALBUMPICS_ORDERINDEX");
    EXPECT_FALSE(PreviewArchive(places, m_library.Path()));
    EXPECT_EQ(TakeMessages(), "Unable to open the archive file " + places + "\n\n" + malformed);

    Sql(m_path, "delete from KV_ALBUMS");
    EXPECT_FALSE(PreviewArchive(m_path, m_library.Path()));
    EXPECT_EQ(TakeMessages(),
              "Unable to open the archive file " + m_path + "\n\nCould not find the pictures in the album");
}

} // namespace
} // namespace tessaly

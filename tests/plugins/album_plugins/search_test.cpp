#include "album/plugin_host/plugin_album.h"
#include "album/plugin_host/run_sites.h"
#include "shared/plugin/run_plugin.h"
#include "shared/support/file_names.h"
#include "shared/support/profile.h"
#include "tests/album/fixture/open_album.h"
#include "tests/kit/library/test_library.h"
#include "tests/kit/pictures/pictures.h"
#include "tests/kit/volumes/fake_volumes.h"
#include "tests/plugins/album_plugins/wizard_answers.h"

#include <sys/stat.h>

namespace tessaly {
namespace {

using namespace testkit;

const QString kSearchFiles = "{62DDE403-68EA-11D1-9276-0020AFE3318F}";
const QString kLoadCard = "{0E48E4C3-79FD-11D1-9276-0020AFE3318F}";
const QString kNoneAdded = "0 pictures have been added to the album";
const QString kOneUpdated = "\n\n1 pictures have been updated in the album.";
const QString kOneDeleted = "\n\n1 pictures have been deleted from the album.";
const QVariantMap kStored{{"StoreFileRefs", false}};

void ExpectAnswer(const char* button)
{
    ExpectDialog([button](QDialog& question) { Click(question, button); });
}

void ExpectAdded(int count)
{
    ExpectAnswer("yesToAll");
    ExpectMessageBox(QString("%1 pictures have been added to the album").arg(count));
}

/// Gives the file other contents, dated some hours from now.
void Rewrite(const QString& path, int hours)
{
    QFile file(WritePhoto(path, {80, 20}, 7));
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.setFileTime(QDateTime::currentDateTime().addSecs(hours * 3600), QFile::FileModificationTime);
}

class FileSearch : public OpenAlbum {
protected:
    FileSearch() { Load(m_albumId); }

    QString Path(const QString& name) const { return m_folder + '/' + name; }

    void WritePhotos(const QStringList& names) const
    {
        for (const QString& name : names)
            WritePhoto(Path(name));
    }

    Result Search(QVariantMap parameters = {})
    {
        parameters.insert("StartDir", m_folder);
        return RunQueuedPlugIn(m_doc, nullptr, kSearchFiles, parameters);
    }

    /// As the library does it, on an object of its own.
    Answer<PIConfiguration> Configure(const QString& classId, const QString& newName)
    {
        CPlugInAlbum host(m_doc, nullptr);
        Answer<PIConfiguration> answer = E_UNEXPECTED;
        RunPlugIn<IPictureSourcePlugIn>(classId, [&](IPictureSourcePlugIn& plugIn) {
            answer = plugIn.Configure(host, nullptr,
                                      {.allowChoice = true,
                                       .albumNames = {"Trip", "Zoo"},
                                       .newAlbumName = newName,
                                       .toNewAlbum = true});
            return answer.result;
        });
        return answer;
    }

    CPicture Picture(QChar name, BlobKind kind = BlobKind::Picture) const
    {
        return m_doc.LoadPicture(Id(name), kind).value();
    }

    void Relink(QChar name, const LinkedFile& link)
    {
        CPicture picture;
        picture.SetLinkedFile(link);
        ASSERT_TRUE(CKVPicSet(m_doc.Database()).WriteBlob(Id(name), BlobKind::Picture, {}, picture));
    }

    FakeVolumes m_volumes;
    QString m_folder = HomePath("photos");
};

TEST_F(FileSearch, ImportsATreeAndLaterFollowsItsChanges)
{
    WritePhotos({"b.jpg", "a.JPG", "1999/c.jpg"});
    ExpectDialog([&](QDialog& wizard) {
        EXPECT_EQ(Child<QLineEdit>(wizard, "folder").text(), QDir::homePath());
        EXPECT_EQ(Child<QLineEdit>(wizard, "fileSpec").text(), "*");
        Child<QLineEdit>(wizard, "folder").setText("~/photos/");
        Click(wizard, QWizard::FinishButton);
    });
    ExpectAdded(3);
    ASSERT_EQ(RunPictureSourcePlugIn(m_doc, nullptr, kSearchFiles), S_OK);
    EXPECT_EQ(Order(), "abc");
    EXPECT_EQ(ProfileOf("File Search").GetString("Settings", "StartDir"), m_folder);
    EXPECT_EQ(ProfileOf("File Search").FindInt("Settings", "StoreInDB"), 0);

    Rewrite(Path("a.JPG"), -5);
    QFile::remove(Path("1999/c.jpg"));
    ExpectMessageBox(kNoneAdded + kOneUpdated);
    EXPECT_EQ(Search({{"Subdirs", false}}), S_OK);
    const QSize thumbnail = Picture('a', BlobKind::Thumbnail).GetDimensions();
    EXPECT_EQ(thumbnail.width(), 4 * thumbnail.height());

    Rewrite(Path("b.jpg"), 1);
    ExpectMessageBox(kNoneAdded + kOneUpdated + kOneDeleted);
    EXPECT_EQ(Search(), S_OK);
    EXPECT_EQ(Order(), "ab");
}

TEST_F(FileSearch, ReplacesAStoredPictureOnlyByANewerFile)
{
    WritePhotos({"a.jpg", "b.jpg"});
    ExpectAdded(2);
    Search(kStored);

    Rewrite(Path("a.jpg"), -1); // as it looks after an edit in the album
    Rewrite(Path("b.jpg"), 1);
    ExpectMessageBox(kNoneAdded + kOneUpdated);
    Search(kStored);
    EXPECT_EQ(Picture('a').GetDimensions(), QSize(64, 48));
    EXPECT_EQ(Picture('b').GetDimensions(), QSize(80, 20));
}

TEST_F(FileSearch, KeepsAnEditOfAPictureWhoseFileIsDatedAhead)
{
    Rewrite(Path("a.jpg"), 5);
    ExpectAdded(1);
    Search(kStored);

    CPicInfo edited = m_doc.GetPicInfo(Id('a')).value();
    edited.dateModified = QFileInfo(Path("a.jpg")).metadataChangeTime().addMSecs(1);
    ASSERT_TRUE(m_doc.SetPicInfo(Id('a'), edited));
    ExpectMessageBox(kNoneAdded);
    Search(kStored);
}

TEST_F(FileSearch, NeverReplacesAStoredPictureByADamagedFileOrAnotherCardsPhoto)
{
    m_folder = m_volumes.Plug("card", {.serial = 1, .pcCard = true});
    WritePhotos({"a.jpg"});
    ExpectAdded(1);
    Search(kStored);
    const QString first = Id('a');
    Rewrite(Path("a.jpg"), 1);
    ExpectAdded(1);
    Search(kStored);
    ExpectMessageBox(kNoneAdded);
    Search(kStored);
    EXPECT_EQ(m_doc.LoadPicture(first)->GetDimensions(), QSize(64, 48));

    m_folder = HomePath("photos");
    Rewrite(Path("b.png"), -1);
    ExpectAdded(1);
    Search(kStored);
    const QByteArray whole = ReadFile(Path("b.png"));
    WriteFile(Path("b.png"), whole.first(whole.size() / 2));
    ExpectMessageBox(kNoneAdded);
    Search(kStored);
}

TEST_F(FileSearch, AddsAndRemovesInBatches)
{
    constexpr int kCount = 1100;
    const QByteArray bytes = JpegPicture({8, 8}).Data();
    for (int i = 0; i < kCount; ++i)
        WriteFile(Path(QString("all/%1.jpg").arg(i, 4, 10, QChar('0'))), bytes);
    int listChanges = 0;
    const QObject listener;
    QObject::connect(&m_doc, &CAlbumDoc::ListChanged, &listener, [&] { ++listChanges; });

    ExpectAdded(kCount);
    EXPECT_EQ(Search(), S_OK);
    EXPECT_EQ(m_doc.Selection().GetSelectedCount(), kCount);
    const QString last = m_doc.Pictures().IdAt(kCount - 1);
    EXPECT_EQ(m_doc.GetPicInfo(last)->name, "1099");
    EXPECT_TRUE(m_doc.LoadPicture(last, BlobKind::Thumbnail));

    QDir(Path("all")).removeRecursively();
    ExpectMessageBox(kNoneAdded + "\n\n1100 pictures have been deleted from the album.");
    EXPECT_EQ(Search(), S_OK);
    EXPECT_TRUE(m_doc.Pictures().IsEmpty());
    EXPECT_LT(listChanges, kCount / 2);
}

TEST_F(FileSearch, KeepsPicturesOfADiskBehindALink)
{
    const QString drive = m_volumes.Plug("disk", {.serial = 1});
    WritePhotos({"a.jpg"});
    ASSERT_TRUE(QFile::link(WritePhoto(drive + "/b.jpg"), Path("b.jpg")));
    WritePhoto(drive + "/tree/c.jpg");
    ASSERT_TRUE(QFile::link(drive + "/tree", Path("tree")));
    ExpectAdded(2);
    Search();
    const QString top = std::exchange(m_folder, Path("tree"));
    ExpectAdded(1);
    Search();

    m_volumes.Unplug("disk");
    m_folder = top;
    ExpectMessageBox(kNoneAdded);
    Search();
    EXPECT_EQ(Order(), "abc");
}

TEST_F(FileSearch, KeepsPicturesOfAShareThatLeftAnEmptyFolder)
{
    WritePhotos({"share/1999/a.jpg"});
    ExpectAdded(1);
    Search(kStored);
    WritePhotos({"share/b.jpg"});
    ExpectAdded(1);
    Search();
    Relink('b', {Path("share/b.jpg"), volumes::kNoSerial});

    QDir(Path("share")).removeRecursively();
    QDir().mkpath(Path("share"));
    ExpectMessageBox(kNoneAdded);
    Search();
    EXPECT_EQ(Order(), "ab");
}

TEST_F(FileSearch, RecognisesRelinkedPicturesAndLinksWithoutASerial)
{
    WritePhotos({"a.jpg", "b.jpg", "c.jpg"});
    ExpectAdded(3);
    Search();

    QFile::rename(Path("a.jpg"), HomePath("outside.jpg"));
    Relink('a', {HomePath("outside.jpg")});
    QFile::rename(Path("b.jpg"), Path("renamed.jpg"));
    Relink('b', {Path("renamed.jpg")});
    ExpectMessageBox(kNoneAdded);
    Search();
    EXPECT_EQ(Order(), "abc");
}

TEST_F(FileSearch, AsksOnceAboutStoredPicturesWhoseFilesAreGone)
{
    WritePhotos({"a.jpg", "b.jpg", "c.jpg"});
    ExpectAdded(3);
    Search(kStored);
    QFile::remove(Path("a.jpg"));
    QFile::remove(Path("c.jpg"));

    ExpectDialog([](QDialog& dialog) {
        Click(dialog, "deletePictures");
        dialog.reject();
    });
    ExpectMessageBox(kNoneAdded);
    Search();
    EXPECT_EQ(Order(), "abc");

    ExpectDialog([](QDialog& dialog) {
        Click(dialog, "movePictures");
        Press(dialog);
    });
    ExpectMessageBox(kNoneAdded + "\n\n2 pictures have been deleted from the album.");
    Search();
    EXPECT_EQ(Order(), "b");
    Load(kPIDeletedPicturesId);
    EXPECT_EQ(m_doc.Pictures().Count(), 2);
}

TEST_F(FileSearch, NeverTakesAnAbsentDiskForDeletedFiles)
{
    const QString drive = m_volumes.Plug("disk", {.serial = 1});
    WritePhoto(drive + "/a.jpg");
    m_folder = QFileInfo(drive).path();
    ExpectAdded(1);
    Search();
    m_volumes.Unplug("disk");

    ExpectMessageBox(kNoneAdded);
    EXPECT_EQ(Search(), S_OK);

    m_folder = drive;
    ExpectMessageBox("Please insert a disk into drive " + drive, QMessageBox::Cancel);
    ExpectMessageBox(kNoneAdded);
    EXPECT_EQ(Search(), E_ABORT);

    m_volumes.Plug("disk", {.serial = 2});
    ExpectMessageBox(kNoneAdded);
    Search();
    EXPECT_EQ(Order(), "a");

    WritePhoto(drive + "/a.jpg"); // the same path on another disk
    ExpectAdded(1);
    Search();
}

TEST_F(FileSearch, PassesOverWhatIsNoPictureOrNotToBeEntered)
{
    m_folder = QDir::homePath();
    WritePhotos({"a.jpg", "z/b.png", "d/.Trash-1000/x.jpg"});
    WritePhoto(DefaultMediaLibrariesFolder() + "/x.jpg");
    WritePhoto(qEnvironmentVariable("XDG_CACHE_HOME") + "/x.jpg");
    QFile::copy(Path("a.jpg"), Path("c[1].dat"));
    WriteFile(Path("broken.jpg"), "no picture");
    ASSERT_EQ(QProcess::execute("convert", {Path("a.jpg"), "-compress", "LZW", Path("lzw.tif")}), 0);
    QFile::link(m_folder, Path("loop"));
    mkfifo(qPrintable(Path("pipe.jpg")), S_IRWXU);
    mkdir(qPrintable(Path("locked")), 0);

    ExpectAdded(2);
    EXPECT_EQ(Search(), S_OK);
    ExpectAdded(1);
    Search({{"Wildcard", true}, {"FileSpec", "C[1].D?T"}});
    EXPECT_EQ(Order(), "abc[1]");
    QDir(m_folder).rmdir("locked");

    m_folder = HomePath("nowhere");
    ExpectMessageBox(kNoneAdded + "\n\nInvalid directory \"" + m_folder + '"');
    EXPECT_TRUE(Failed(Search()));
}

TEST_F(FileSearch, FollowsTheAnswersAndRemovesNothingAfterStop)
{
    WritePhotos({"a.jpg", "b.jpg", "c.jpg", "d.jpg"});
    for (const char* answer : {"no", "yes", "noToAll"})
        ExpectAnswer(answer);
    ExpectMessageBox("1 pictures have been added to the album");
    EXPECT_EQ(Search(), E_ABORT);

    QFile::remove(Path("b.jpg"));
    StopNextProgressDialog();
    ExpectMessageBox(kNoneAdded);
    EXPECT_EQ(Search(), E_ABORT);
    EXPECT_EQ(Order(), "b");
}

TEST_F(FileSearch, RefusesAReadOnlyAlbumUnasked)
{
    CAlbumRecord record = m_doc.Album();
    record.readOnly = true;
    m_doc.TakeAlbumProperties(record);
    EXPECT_EQ(RunPictureSourcePlugIn(m_doc, nullptr, kSearchFiles), E_ALBUM_READONLY);
    EXPECT_EQ(TakeMessages(), kReadOnlyMessage);
}

TEST_F(FileSearch, WizardInsistsOnANewAlbumsOwnName)
{
    ExpectDialog([](QDialog& dialog) {
        auto& wizard = dynamic_cast<QWizard&>(dialog);
        ExpectMessageBox("There is already an album named \"Zoo\"");
        Click(wizard, QWizard::FinishButton);
        EXPECT_EQ(wizard.currentId(), 1);

        Child<QLineEdit>(wizard, "newName").clear();
        ExpectMessageBox("Please enter the name of an album.");
        Click(wizard, QWizard::BackButton);
        EXPECT_EQ(wizard.currentId(), 1);

        Child<QLineEdit>(wizard, "newName").setText("Found");
        Click(wizard, QWizard::FinishButton);
    });
    const PIConfiguration configuration = Configure(kSearchFiles, "Zoo").value;
    EXPECT_TRUE(configuration.toNewAlbum);
    EXPECT_EQ(configuration.albumName, "Found");
    EXPECT_EQ(configuration.description, "Results of search for files in " + QDir::homePath());
}

TEST_F(FileSearch, LinksToCopiesOfACardsPictures)
{
    ExpectMessageBox("There is no PC memory card plugged into the computer.");
    EXPECT_EQ(Configure(kLoadCard, "New").result, E_FAIL);

    const QString card = m_volumes.Plug("card", {.serial = 1, .label = "CAMERA", .pcCard = true});
    const QByteArray bytes = ReadFile(WritePhoto(card + "/DCIM/a.jpg"));
    ExpectDialog([&](QDialog& dialog) {
        EXPECT_EQ(Child<QComboBox>(dialog, "cards").currentText(), card + " CAMERA");
        Click(dialog, "existingAlbum");
        Press(dialog);
    });
    const PIConfiguration configuration = Configure(kLoadCard, "New").value;
    EXPECT_FALSE(configuration.toNewAlbum);
    EXPECT_EQ(configuration.albumName, "Trip");

    ExpectAdded(1);
    EXPECT_EQ(RunQueuedPlugIn(m_doc, nullptr, kLoadCard, configuration.parameters), S_OK);
    m_volumes.Unplug("card");
    const QString linked = CKVPicSet(m_doc.Database()).ReadLink(Id('a'))->path;
    EXPECT_THAT(linked.toStdString(), testing::EndsWith("/Trip/Picture 1.jpg"));
    EXPECT_EQ(ReadFile(linked), bytes);
}

} // namespace
} // namespace tessaly

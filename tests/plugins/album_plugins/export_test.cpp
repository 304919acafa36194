#include "album/plugin_host/run_sites.h"
#include "platform/imaging/codec.h"
#include "shared/picture/format_table.h"
#include "shared/support/profile.h"
#include "tests/album/fixture/open_album.h"
#include "tests/kit/pictures/pictures.h"
#include "tests/plugins/album_plugins/wizard_answers.h"

#include <QScopeGuard>

#include <csignal>
#include <sys/resource.h>

namespace tessaly {
namespace {

using namespace testkit;
using imaging::Format;

const QString kExport = "{65120081-FD1A-11D0-9475-00A02416ECC4}";

void Choose(QDialog& wizard, const char* name, int data)
{
    auto& combo = Child<QComboBox>(wizard, name);
    combo.setCurrentIndex(combo.findData(data));
}

class Export : public OpenAlbum {
protected:
    using Choices = std::function<void(QDialog&)>;

    static Choices As(Format format, int depth)
    {
        return [=](QDialog& wizard) {
            Click(wizard, "convert");
            Choose(wizard, "fileType", static_cast<int>(format));
            Choose(wizard, "depth", depth);
        };
    }

    QByteArray AddJpeg(const QString& name, int seed = 0)
    {
        QByteArray bytes = JpegBytes(PhotoBitmap({64, 48}, seed));
        m_library.AddPicture(m_albumId, PictureOfBytes(bytes, PicStorage::Jpeg), {.name = name});
        return bytes;
    }

    QString Written(int count) const
    {
        return QString("%1 picture files were written to the directory\n%2").arg(count).arg(m_folder.path());
    }

    void ExpectWizard(const Choices& choices)
    {
        if (!m_doc.IsLoaded())
            Load(m_albumId);
        m_folder.removeRecursively();
        ExpectDialog([this, choices](QDialog& wizard) {
            Child<QLineEdit>(wizard, "folder").setText(m_folder.path() + '/');
            Click(wizard, QWizard::NextButton);
            if (choices)
                choices(wizard);
            Click(wizard, QWizard::FinishButton);
        });
    }

    Result Run(const QString& message, const Choices& choices = {})
    {
        ExpectWizard(choices);
        ExpectMessageBox(message);
        return RunAlbumPlugIn(m_doc, nullptr, kExport);
    }

    QStringList Files() const
    {
        return QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    QByteArray Contents(const QString& name) const { return ReadFile(m_folder.filePath(name)); }

    QDir m_folder{HomePath("out")};
};

TEST_F(Export, WritesTheStoredBytesUnderUniqueNamesInTheAlbumsOrder)
{
    QList<QByteArray> beaches;
    for (int seed = 0; seed < 30; ++seed)
        beaches << AddJpeg("Beach", seed);
    const QByteArray unnamed = AddJpeg("");
    const QString linked = WritePhoto(HomePath("linked.png"));
    m_library.AddLinkedPicture(m_albumId, linked);

    EXPECT_EQ(Run(Written(32)), S_OK);
    EXPECT_EQ(Contents("Beach.JPG"), beaches[0]);
    for (int number = 2; number <= beaches.size(); ++number)
        EXPECT_EQ(Contents(QString("Beach (%1).JPG").arg(number)), beaches[number - 1]);
    EXPECT_EQ(Contents("Picture 1.JPG"), unnamed);
    EXPECT_EQ(Contents("linked.PNG"), ReadFile(linked));
}

TEST_F(Export, ConvertsOnlyWhatIsNotInTheChosenForm)
{
    const QByteArray jpeg = AddJpeg("a");
    m_library.AddLinkedPicture(m_albumId, WritePhoto(HomePath("b.bmp"), {400, 300}));

    Run(Written(2), As(Format::Jpeg, 24));
    EXPECT_EQ(Contents("a.JPG"), jpeg);
    EXPECT_EQ(QImage::fromData(Contents("b.JPG"), "JPEG").size(), QSize(400, 300));

    Run(Written(2), As(Format::Bmp, 8));
    EXPECT_EQ(QImage::fromData(Contents("a.BMP"), "BMP").depth(), 8);
    EXPECT_EQ(QImage::fromData(Contents("b.BMP"), "BMP").depth(), 8);

    Run(Written(2), [](QDialog& wizard) {
        EXPECT_EQ(Child<QComboBox>(wizard, "depth").currentText(), "8 Bit  - (256 Colors)");
        Click(wizard, "autoCompress");
    });
    EXPECT_EQ(Files(), QStringList({"a.JPG", "b.JPG"}));
    EXPECT_EQ(ProfileOf("File Export").FindInt("Settings", "ExportType"), 1);
}

// A camera's photo is an Exif JPEG: named as such, copied as it is only into that format, whichever sampling
// it has, and converted into a plain JPEG.
TEST_F(Export, KeepsACamerasPhotoOnlyAsAnExifJpeg)
{
    const auto add = [&](const QString& name, Format format) {
        QByteArray bytes = imaging::Encode(PhotoBitmap({64, 48}), {.format = format, .factor = 10});
        EXPECT_EQ(imaging::ReadFileInfo(bytes).format, format);
        m_library.AddPicture(m_albumId, PictureOfBytes(bytes, PicStorage::Jpeg), {.name = name});
        return bytes;
    };
    const QByteArray sampled = add("sampled", Format::ExifJpeg);
    const QByteArray halved = add("halved", Format::ExifJpeg420);
    const QByteArray plain = AddJpeg("plain");

    Run(Written(3));
    EXPECT_EQ(Files(), QStringList({"halved.EXF", "plain.JPG", "sampled.EXF"}));
    EXPECT_EQ(Contents("sampled.EXF"), sampled);
    EXPECT_EQ(Contents("halved.EXF"), halved);

    Run(Written(3), As(Format::ExifJpeg, 24));
    EXPECT_EQ(Files(), QStringList({"halved.EXF", "plain.EXF", "sampled.EXF"}));
    EXPECT_EQ(Contents("sampled.EXF"), sampled);
    EXPECT_EQ(Contents("halved.EXF"), halved);
    EXPECT_EQ(NormalizeFormatCode(imaging::ReadFileInfo(Contents("plain.EXF")).format), Format::ExifJpeg);

    Run(Written(3), As(Format::Jpeg, 24));
    EXPECT_EQ(Files(), QStringList({"halved.JPG", "plain.JPG", "sampled.JPG"}));
    EXPECT_EQ(Contents("plain.JPG"), plain);
    for (const QString name : {"sampled.JPG", "halved.JPG"}) {
        SCOPED_TRACE(name.toStdString());
        const imaging::FileInfo converted = imaging::ReadFileInfo(Contents(name));
        EXPECT_EQ(NormalizeFormatCode(converted.format), Format::Jpeg);
        EXPECT_EQ(converted.size, QSize(64, 48));
    }
}

TEST_F(Export, TakesOnlyTheSelectionWhenAsked)
{
    LoadWith("abc");
    m_doc.Present(Ids("ac"));
    Run(Written(2), [](QDialog& wizard) {
        EXPECT_EQ(Child<QLabel>(wizard, "selectedCount").text(), "(2 pictures are selected)");
        Click(wizard, "selectedPictures");
    });
    EXPECT_EQ(Files(), QStringList({"a.JPG", "c.JPG"}));
}

TEST_F(Export, RefusesAQualityOutOfRange)
{
    AddJpeg("a");
    ExpectWizard([&](QDialog& wizard) {
        As(Format::Jpeg, 24)(wizard);
        for (const char* quality : {"1", "256"}) {
            Child<QLineEdit>(wizard, "quality").setText(quality);
            ExpectMessageBox("Please enter an integer between 2 and 255.");
            Click(wizard, QWizard::FinishButton);
        }
        Child<QLineEdit>(wizard, "quality").setText("255");
        ExpectMessageBox(Written(1));
    });
    EXPECT_EQ(RunAlbumPlugIn(m_doc, nullptr, kExport), S_OK);
}

TEST_F(Export, LeavesNoPartialFileOnAFullDiskAndStillTellsTheCounts)
{
    const QString large = WritePhoto(HomePath("large.bmp"), {400, 300});
    for (int copy = 0; copy < 10; ++copy)
        m_library.AddLinkedPicture(m_albumId, large);
    AddJpeg("small");
    Load(m_albumId);

    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    const rlimit small{100'000, usual.rlim_max};
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    const auto restore = qScopeGuard([&] { setrlimit(RLIMIT_FSIZE, &usual); });

    // Stored bytes fail with two messages a picture and a conversion with one; with the two counts, the box
    // keeps eight and counts the rest.
    const std::pair<Choices, int> runs[]{{Choices(), 14}, {As(Format::Targa, 24), 4}};
    for (const auto& [choices, leftOut] : runs) {
        ExpectWizard(choices);
        ExpectDialog([&](QDialog& box) {
            const std::string text = dynamic_cast<QMessageBox&>(box).text().toStdString();
            EXPECT_THAT(text, testing::StartsWith(Written(1).toStdString() +
                                                  "\n\n10 pictures could not be written out."));
            EXPECT_THAT(text,
                        testing::HasSubstr("Error writing image file " + m_folder.path().toStdString()));
            EXPECT_THAT(text, testing::EndsWith(QString("\n\n… and %1 more").arg(leftOut).toStdString()));
            box.accept();
        });
        EXPECT_EQ(RunAlbumPlugIn(m_doc, nullptr, kExport), S_FALSE);
        EXPECT_EQ(Files().size(), 1);
    }
}

TEST_F(Export, WritesNothingAfterStopOrWithoutItsFolder)
{
    AddJpeg("a");
    ExpectWizard([](QDialog&) { StopNextProgressDialog(); });
    EXPECT_EQ(RunAlbumPlugIn(m_doc, nullptr, kExport), E_ABORT);
    EXPECT_EQ(Files(), QStringList());

    m_folder.setPath(HomePath("missing/out"));
    EXPECT_TRUE(Failed(Run("Failed to create the directory for the picture files.")));
}

} // namespace
} // namespace tessaly

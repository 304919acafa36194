#include "retouch/document/pic_doc.h"

#include "resources/strings/retouch.h"
#include "shared/picture/progress_end.h"
#include "tests/kit/kit.h"
#include "tests/kit/library/test_library.h"
#include "tests/kit/pictures/pictures.h"

#include <QSemaphore>

namespace tessaly {
namespace {

using namespace testkit;
using imaging::Format;
using imaging::Progress;
using testing::HasSubstr;

constexpr QSize kLandscape{64, 48};
constexpr QSize kPortrait{48, 64};

class PicDoc : public testing::Test {
protected:
    void Rotate()
    {
        EXPECT_TRUE(m_doc.Edit(ids::RotateEdit,
                               [](CPicture& picture, const Progress&) { return picture.Rotate(90); }));
    }

    QSize Size() const { return m_doc.Picture().GetDimensions(); }

    void ExpectEmpty() const
    {
        EXPECT_FALSE(m_doc.HasPicture() || m_doc.IsModified() || m_doc.CanUndo());
        EXPECT_FALSE(m_doc.Origin().IsFromFile() || m_doc.Origin().IsFromDatabase());
        EXPECT_EQ(m_doc.Info().name, "(none)");
    }

    CPicDoc m_doc;
};

TEST_F(PicDoc, UndoAndRedoAlternateWithTheModifiedFlagAndTheDescription)
{
    const QString path = WritePhoto(HomePath("photo.bmp"));
    ASSERT_TRUE(m_doc.OpenFile(path));
    EXPECT_FALSE(m_doc.CanUndo() || m_doc.CanRevert());

    m_doc.Edit(ids::GrayscaleEdit, &CPicture::ConvertToGrayscale, SaveDepth::OfResult);
    EXPECT_EQ(m_doc.UndoMenuText(), "&Undo Grayscale");
    EXPECT_EQ(m_doc.Info().options.bitsPerPixel, 8);
    EXPECT_FALSE(m_doc.Info().fileSize);

    m_doc.Undo();
    EXPECT_EQ(m_doc.UndoMenuText(), "&Redo Grayscale");
    EXPECT_TRUE(PixelsMatch(m_doc.Picture().ToImage(), QImage(path)));
    EXPECT_EQ(m_doc.Info().options.bitsPerPixel, 24);
    EXPECT_FALSE(m_doc.IsModified());

    m_doc.Undo();
    EXPECT_EQ(m_doc.Picture().GetBitsPerPixel(), 8);
    EXPECT_TRUE(m_doc.IsModified());

    m_doc.Undo();
    Rotate();
    EXPECT_EQ(m_doc.UndoMenuText(), "&Undo Rotate");
    EXPECT_EQ(m_doc.Info().fileSize, QFileInfo(path).size());
}

TEST_F(PicDoc, AFailedEditChangesNothing)
{
    m_doc.OpenFile(WritePhoto(HomePath("photo.png")));
    Rotate();
    m_doc.Undo();

    EXPECT_FALSE(m_doc.Edit(ids::ResizeEdit, [](CPicture& picture, const Progress&) {
        return picture.Rotate(90) && picture.ResizeInto({40000, 40000}, Resampling::Smooth, nullptr);
    }));
    EXPECT_EQ(TakeMessages(), "Out of memory.");
    EXPECT_EQ(Size(), kLandscape);
    EXPECT_EQ(m_doc.UndoMenuText(), "&Redo Rotate");
    EXPECT_FALSE(m_doc.IsModified());
}

TEST_F(PicDoc, LongWorkShowsItsProgressWhileEventsAreDispatched)
{
    m_doc.OpenFile(WritePhoto(HomePath("photo.png")));
    QSemaphore seen;
    int last = 0;
    QObject::connect(&m_doc, &CPicDoc::Progressed, [&](int percent) {
        if ((last = percent) == 40)
            seen.release();
    });
    EXPECT_TRUE(m_doc.Edit(ids::RotateEdit, [&](CPicture&, const Progress& progress) {
        progress(40);
        return seen.tryAcquire(1, std::chrono::milliseconds(kPatience).count());
    }));
    EXPECT_EQ(last, kProgressEnded);
}

TEST_F(PicDoc, ADamagedFileLeavesTheEmptyDocument)
{
    const QString good = WritePhoto(HomePath("photo.png"));
    for (const QByteArray& bytes : {QByteArray("no picture"), ReadFile(good).left(200)}) {
        m_doc.OpenFile(good);
        Rotate();
        const QString bad = WriteFile(HomePath("bad.png"), bytes);
        EXPECT_FALSE(m_doc.OpenFile(bad));
        EXPECT_THAT(TakeMessages().toStdString(), HasSubstr("Error reading image file " + bad.toStdString()));
        ExpectEmpty();
    }
}

TEST_F(PicDoc, SaveRewritesTheFileAndClearsUndo)
{
    const QString path = WritePhoto(HomePath("photo.png"));
    const QImage turned = QImage(path).transformed(QTransform().rotate(90));
    m_doc.OpenFile(path);
    Rotate();
    ASSERT_TRUE(m_doc.CanSaveInPlace() && m_doc.Save());
    EXPECT_TRUE(PixelsMatch(QImage(path), turned));
    EXPECT_FALSE(m_doc.CanUndo() || m_doc.IsModified());
    EXPECT_EQ(m_doc.Info().fileSize, QFileInfo(path).size());
}

TEST_F(PicDoc, SaveNeitherRecompressesAnUnchangedPhotoNorDropsAlpha)
{
    const QString photo = WritePhoto(HomePath("photo.jpg"));
    const QByteArray before = ReadFile(photo);
    ASSERT_TRUE(m_doc.OpenFile(photo) && m_doc.Save());
    EXPECT_EQ(ReadFile(photo), before);

    const QColor glass(200, 100, 50, 128);
    const QString path = WriteFile(HomePath("glass.png"), PngBytes(SolidBitmap(kLandscape, glass)));
    ASSERT_TRUE(m_doc.OpenFile(path));
    Rotate();
    ASSERT_TRUE(m_doc.CanSaveInPlace() && m_doc.Save());
    EXPECT_TRUE(ColorsMatch(QImage(path).pixelColor(0, kPortrait.height() - 1), glass));
}

TEST_F(PicDoc, AFailedSaveAsKeepsTheFileThePixelsAndTheOrigin)
{
    const QString path = WritePhoto(HomePath("photo.png"));
    const QByteArray before = ReadFile(path);
    QFile::setPermissions(path, QFile::ReadOwner);
    m_doc.OpenFile(path);
    Rotate();
    EXPECT_FALSE(m_doc.CanSaveInPlace());

    for (const QString& target : {path, HomePath("no such folder/new.bmp")}) {
        EXPECT_FALSE(m_doc.SaveAs(target, {.format = Format::Bmp, .bitsPerPixel = 4}, {}));
        EXPECT_THAT(TakeMessages().toStdString(), HasSubstr("Failed to save document."));
        EXPECT_EQ(ReadFile(path), before);
        EXPECT_EQ(m_doc.Picture().GetBitsPerPixel(), 24);
        EXPECT_EQ(m_doc.Info().options.format, Format::Png);
        EXPECT_EQ(m_doc.Origin().file.path, path);
        EXPECT_TRUE(m_doc.IsModified() && m_doc.CanUndo());
    }
}

TEST_F(PicDoc, SaveDoesNotDropTheOtherPagesOfAFile)
{
    const QString path = HomePath("pages.tif");
    testkit::Run("/usr/bin/python3", {"-c",
                                      "import sys; from PIL import Image; page = Image.new('RGB', (8, 8)); "
                                      "page.save(sys.argv[1], save_all=True, append_images=[page])",
                                      path});
    ASSERT_TRUE(m_doc.OpenFile(path));
    EXPECT_FALSE(m_doc.CanSaveInPlace());
}

class AlbumPicDoc : public PicDoc {
protected:
    AlbumPicDoc()
    {
        QObject::connect(&m_doc, &CPicDoc::SavedToDatabase,
                         [this](const QString&, quint32, quint32 thumbnailCrc) {
                             EXPECT_FALSE(m_library.Database().InTransaction());
                             m_thumbnailCrcs << thumbnailCrc;
                         });
    }

    bool Load(const QString& picId, bool saveAsOnly = false)
    {
        return m_doc.OpenDatabase(m_library.Path()) && m_doc.LoadFromDatabase(picId, saveAsOnly);
    }

    CPicture Blob(const QString& picId, BlobKind kind = BlobKind::Picture) const
    {
        return CKVPicSet(m_library.Database()).ReadBlob(picId, kind).value();
    }

    QDateTime DateModified(const QString& picId) const
    {
        return CPicInfoSet(m_library.Database()).GetPicInfo(picId).value().dateModified;
    }

    const QDateTime m_longAgo{{2001, 2, 3}, {4, 5}};
    const CPicInfo m_fromFile{.dateModified = m_longAgo, .sourceType = SourceType::File, .name = "Beach"};
    TestLibrary m_library;
    QString m_albumId = m_library.AddAlbum("Trip");
    QList<quint32> m_thumbnailCrcs;
};

TEST_F(AlbumPicDoc, AStoredPictureKeepsItsForm)
{
    CPicture dib(PhotoBitmap(kLandscape));
    dib.GetDib();
    const std::pair<CPicture, Format> cases[] = {
        {dib, Format::Bmp},
        {JpegPicture(kLandscape), Format::Jpeg},
        {PictureOfBytes(PngBytes(PhotoBitmap(kLandscape))), Format::Png}};
    for (const auto& [stored, format] : cases) {
        const QString picId = m_library.AddPicture(m_albumId, stored, {.dateModified = m_longAgo});
        ASSERT_TRUE(Load(picId));
        EXPECT_EQ(m_doc.Info().name, "(none)");
        EXPECT_EQ(m_doc.Info().fileSize, stored.Data().size());
        Rotate();
        ASSERT_TRUE(m_doc.CanSaveInPlace() && m_doc.Save());

        EXPECT_EQ(Blob(picId).Storage(), stored.Storage());
        EXPECT_EQ(Blob(picId).GetDimensions(), kPortrait);
        EXPECT_EQ(m_doc.Info().options.format, format);
        EXPECT_EQ(m_doc.Origin().picId, picId);
        EXPECT_TRUE(Blob(picId, BlobKind::Thumbnail).IsEmpty());
        EXPECT_EQ(DateModified(picId), m_longAgo) << "it was not loaded from a file";
    }
    EXPECT_EQ(m_thumbnailCrcs, QList<quint32>(3, 0));
}

TEST_F(AlbumPicDoc, FormsThatTheSaveDialogLacksGoBackIntoTheAlbum)
{
    for (const Format format : {Format::TiffLzw, Format::Gif}) {
        const QByteArray bytes = imaging::Encode(PhotoBitmap(kLandscape), {.format = format});
        const QString picId = m_library.AddPicture(m_albumId, PictureOfBytes(bytes, StorageOfFormat(format)));
        ASSERT_TRUE(Load(picId));
        Rotate();
        m_doc.Edit(ids::GrayscaleEdit, &CPicture::ConvertToGrayscale, SaveDepth::OfResult);
        const QImage edited = m_doc.Picture().ToImage();
        ASSERT_TRUE(m_doc.CanSaveInPlace() && m_doc.Save());

        EXPECT_EQ(Blob(picId).GetFileFormat(), format);
        EXPECT_TRUE(PixelsMatch(m_doc.Picture().ToImage(), edited));
    }
}

TEST_F(AlbumPicDoc, NothingIsWrittenOnceTheAlbumKeepsThePictureAnotherWay)
{
    const QString path = WritePhoto(HomePath("photo.png"));
    CPicture link;
    link.SetLinkedFile({.path = path});
    const CPicture stored = JpegPicture(kLandscape);
    for (const auto& [opened, now] : {std::pair(link, stored), std::pair(stored, link)}) {
        const QString picId = m_library.AddPicture(m_albumId, opened);
        ASSERT_TRUE(Load(picId));
        Rotate();
        CKVPicSet blobs(m_library.Database());
        ASSERT_TRUE(blobs.WritePrepared(picId, BlobKind::Picture, now));

        EXPECT_FALSE(m_doc.Save());
        EXPECT_EQ(TakeMessages(), "Failed to save document.");
        EXPECT_EQ(Blob(picId).Data(), now.Data());
        EXPECT_EQ(QImage(path).size(), kLandscape);
    }
}

TEST_F(AlbumPicDoc, WhatCannotBeEditedLeavesTheEmptyDocument)
{
    const QByteArray png = PngBytes(PhotoBitmap(kLandscape));
    const QString monochrome = m_library.AddPicture(m_albumId, PictureOfBytes(png, PicStorage::Monochrome));
    for (const QString& picId : {QString(), QString("missing"), monochrome}) {
        EXPECT_FALSE(Load(picId));
        ExpectEmpty();
    }
}

TEST_F(AlbumPicDoc, ALinkedPictureRewritesItsFileItsThumbnailAndItsDate)
{
    const QString path = WritePhoto(HomePath("photo.png"));
    CPicture link;
    link.SetLinkedFile({.path = path});
    const QString picId = m_library.AddPicture(m_albumId, link, m_fromFile, JpegPicture(kLandscape));
    ASSERT_TRUE(Load(picId));
    Rotate();
    ASSERT_TRUE(m_doc.CanSaveInPlace() && m_doc.Save());

    EXPECT_EQ(QImage(path).size(), kPortrait);
    EXPECT_EQ(Blob(picId).Data(), link.Data());
    EXPECT_EQ(Blob(picId, BlobKind::Thumbnail).GetDimensions(), kPortrait);
    EXPECT_EQ(DateModified(picId), QFileInfo(path).lastModified());
    EXPECT_EQ(m_doc.Info().name, "Beach");
    EXPECT_THAT(m_thumbnailCrcs, testing::ElementsAre(testing::Ne(0U)));
}

TEST_F(AlbumPicDoc, SavingIsWholeOrNotAtAll)
{
    const CPicture stored = JpegPicture(kLandscape);
    const QString picId = m_library.AddPicture(m_albumId, stored, m_fromFile, stored);
    ASSERT_TRUE(Load(picId));
    Rotate();
    for (const char* change : {"INSERT", "UPDATE"}) {
        m_library.Sql(
            QString("CREATE TRIGGER No%1 BEFORE %1 ON KV_PICINFO BEGIN SELECT RAISE(ABORT, 'no'); END")
                .arg(change));
    }

    EXPECT_FALSE(m_doc.Save());
    EXPECT_THAT(TakeMessages().toStdString(), HasSubstr("Failed to save document."));
    EXPECT_EQ(Blob(picId).Data(), stored.Data());
    EXPECT_EQ(Blob(picId, BlobKind::Thumbnail).Data(), stored.Data());
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_TRUE(m_thumbnailCrcs.isEmpty());
}

TEST_F(AlbumPicDoc, APictureThatWasDeletedMeanwhileIsNotSavedIntoNowhere)
{
    const QString picId = m_library.AddStoredPicture(m_albumId, "Beach");
    ASSERT_TRUE(Load(picId));
    Rotate();
    DiscardPicture(m_library.Database(), m_albumId, picId, Disposal::Delete);

    EXPECT_FALSE(m_doc.Save());
    EXPECT_EQ(TakeMessages(), "Failed to save document.");
    EXPECT_EQ(m_library.Sql("SELECT COUNT(*) FROM KV_BLOB"), "0");
    EXPECT_EQ(Size(), kPortrait);
}

TEST_F(AlbumPicDoc, SaveAsLeavesTheAlbumAndLeadsSaveAndRevertToTheNewFile)
{
    const QString picId = m_library.AddStoredPicture(m_albumId, "Beach");
    ASSERT_TRUE(Load(picId, /*saveAsOnly=*/true));
    EXPECT_FALSE(m_doc.CanSaveInPlace());
    Rotate();
    const QString path = HomePath("new.bmp");
    ASSERT_TRUE(m_doc.SaveAs(path, {.format = Format::Bmp, .bitsPerPixel = 8}, {}));

    EXPECT_EQ(QImage(path).depth(), 8);
    EXPECT_EQ(m_doc.Picture().GetBitsPerPixel(), 8);
    EXPECT_EQ(m_doc.Info().name, "new.bmp");
    EXPECT_FALSE(m_doc.Origin().IsFromDatabase() || m_doc.IsModified() || m_doc.CanUndo());
    EXPECT_TRUE(m_doc.CanSaveInPlace());
    EXPECT_EQ(Blob(picId).GetDimensions(), kLandscape);
    EXPECT_TRUE(m_thumbnailCrcs.isEmpty());

    Rotate();
    ASSERT_TRUE(m_doc.CanRevert() && m_doc.Revert());
    EXPECT_EQ(Size(), kPortrait);
}

} // namespace
} // namespace tessaly

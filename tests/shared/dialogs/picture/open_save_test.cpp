#include "shared/dialogs/picture/open_picture_dialog.h"
#include "shared/dialogs/picture/pic_preview_ctrl.h"
#include "shared/dialogs/picture/save_picture_dialog.h"
#include "shared/dialogs/picture/smart_save_dialog.h"
#include "shared/support/shared_settings.h"
#include "tests/kit/kit.h"
#include "tests/kit/pictures/pictures.h"

#include <QAbstractSpinBox>
#include <QRadioButton>
#include <QTabWidget>

#include <sys/stat.h>

namespace tessaly {
namespace {

using namespace testkit;
using imaging::Format;
using testing::ElementsAre;

const QString kFactorMessage = "Please enter a number between 2 and 255.";

bool Eventually(const std::function<bool()>& condition)
{
    return QTest::qWaitFor(condition, 60'000);
}

void Retype(QWidget& box, const QString& text)
{
    QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&box, text);
}

QLineEdit& NameBox(QDialog& dialog)
{
    return Child<QLineEdit>(dialog, "fileNameEdit");
}

void Press(QDialog& dialog, QDialogButtonBox::StandardButton button)
{
    dialog.findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly)->button(button)->click();
}

QImage Loaded(QDialog& dialog, const char* name)
{
    auto& pane = Child<CPicButton>(dialog, name);
    EXPECT_TRUE(Eventually([&] { return !pane.IsLoading(); }));
    CPicture picture = pane.Picture();
    return picture.IsEmpty() ? QImage() : picture.GetBitmap()->Image();
}

TEST(OpenPictures, PreviewsWhatIsClickedAndOpensOnlyAPicture)
{
    const QString wide = WritePhoto(HomePath("photos/wide.jpg"), {600, 300});
    WriteFile(HomePath("photos/notes.jpg"), "not a picture");
    CImgOpenFileDialog dialog({.preview = true}, QFileDialog::ExistingFile);
    dialog.setDirectory(HomePath("photos"));
    dialog.setViewMode(QFileDialog::List);
    dialog.show();
    EXPECT_FALSE(dialog.findChild<QCheckBox*>("storeCopy"));

    auto& list = Child<QListView>(dialog, "listView");
    ASSERT_TRUE(Eventually([&] { return list.model()->rowCount(list.rootIndex()) == 2; }));
    const auto click = [&](const QString& name) {
        const QModelIndex first = list.model()->index(0, 0, list.rootIndex());
        const QModelIndex item = list.model()->match(first, Qt::DisplayRole, name).value(0);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(item).center());
    };

    click("wide.jpg");
    click("notes.jpg");
    EXPECT_TRUE(Loaded(dialog, "pane").isNull());
    Press(dialog, QDialogButtonBox::Open);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(TakeMessages(), "");

    click("wide.jpg");
    const int side = Child<CPicButton>(dialog, "pane").viewport()->width();
    EXPECT_EQ(Loaded(dialog, "pane").size(), QSize(side, side / 2));
    Child<QCheckBox>(dialog, "showPreview").click();
    EXPECT_TRUE(Loaded(dialog, "pane").isNull());

    Press(dialog, QDialogButtonBox::Open);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_THAT(dialog.selectedFiles(), ElementsAre(wide));
}

TEST(OpenPictures, AnswersEveryFileAndTheOptionsUnlessCancelled)
{
    const QString photo = WritePhoto(HomePath("a.png"));
    const QString other = WriteFile(HomePath("b.png"), "not a picture");
    OpenPictureOptions options{.storage = PictureStorageChoice{.storeThumbnail = true}};
    const auto run = [&](QDialogButtonBox::StandardButton button) {
        ExpectDialog([&](QDialog& dialog) {
            dynamic_cast<QFileDialog&>(dialog).setDirectory(HomePath());
            const QWidget& pane = Child<CPicButton>(dialog, "pane");
            const QRect square(pane.mapTo(&dialog, QPoint()), pane.size());
            for (const QAbstractButton* button : Child<QDialogButtonBox>(dialog, "buttonBox").buttons()) {
                const QRect place(button->mapTo(&dialog, QPoint()), button->size());
                EXPECT_EQ(std::tuple(place.left(), place.width()), std::tuple(square.left(), square.width()));
                EXPECT_GT(place.top(), square.bottom()) << button->text().toStdString();
            }
            // As one types: the focus in the box keeps the list from rewriting it.
            QApplication::setActiveWindow(&dialog);
            NameBox(dialog).setFocus();
            NameBox(dialog).setText(R"("b.png" "a.png" "pipe.jpg" "../home/.hidden.png")");
            Child<QCheckBox>(dialog, "storeCopy").click();
            Child<QCheckBox>(dialog, "showPreview").click();
            Press(dialog, button);
        });
        return DoOpenPicturesDialog(options);
    };

    EXPECT_TRUE(run(QDialogButtonBox::Cancel).isEmpty());
    EXPECT_FALSE(options.preview || options.storage->storeCopy);
    // What the list hides is answered too, for the one who loads the files to say why it could not.
    ASSERT_EQ(mkfifo(QFile::encodeName(HomePath("pipe.jpg")).constData(), 0600), 0);
    const QString hidden = WritePhoto(HomePath(".hidden.png"));
    EXPECT_THAT(run(QDialogButtonBox::Open), ElementsAre(other, photo, HomePath("pipe.jpg"), hidden));
    EXPECT_TRUE(options.preview && options.storage->storeCopy && options.storage->storeThumbnail);
}

TEST(OpenPictures, TypedNamesMayStartFromHomeOrTheRoot)
{
    CImgOpenFileDialog dialog({}, QFileDialog::ExistingFiles);
    ASSERT_TRUE(QDir().mkpath(HomePath("photos")));
    dialog.setDirectory(HomePath("photos"));
    const std::pair<QString, QStringList> typed[]{
        {"~/waves.png", {HomePath("waves.png")}},
        {"~", {HomePath()}},
        {R"("~/a.png" "/tmp/b.png" "c~.png" "~no such user/d.png")",
         {HomePath("a.png"), "/tmp/b.png", HomePath("photos/c~.png"),
          HomePath("photos/~no such user/d.png")}},
    };
    for (const auto& [text, paths] : typed) {
        NameBox(dialog).setText(text);
        EXPECT_EQ(dialog.ChosenFiles(), paths) << text.toStdString();
    }
}

class SavePicture : public testing::Test {
protected:
    static void ChooseType(QDialog& dialog, Format format)
    {
        auto& types = Child<QComboBox>(dialog, "fileTypeCombo");
        types.setCurrentIndex(types.findText(GetFormatDescription(format)));
        emit types.textActivated(types.currentText());
    }

    static void Settle(CDlgSmartSave& dialog)
    {
        ASSERT_TRUE(Eventually([&] { return !dialog.IsBusy(); }));
    }

    CPicture m_picture{PhotoBitmap({120, 80})};
    PictureSaveChoice m_start{.path = HomePath("my.photo.jpg"),
                              .options = {.format = Format::Jpeg, .bitsPerPixel = 24, .quality = 15}};
};

TEST_F(SavePicture, DefaultsDescribeThePicture)
{
    SetJPEGQGeneral(40);
    EXPECT_EQ(GetPictureSaveDefaults(m_picture).value().options.format, Format::Bmp);

    CPicture stored;
    stored.Attach(PngBytes(SolidBitmap({4, 4}, QColor(1, 2, 3, 4))), PicStorage::Lossless);
    const SaveOptions options = GetPictureSaveDefaults(stored).value().options;
    EXPECT_EQ(options.format, Format::Png);
    EXPECT_EQ(options.bitsPerPixel, 32);
    EXPECT_EQ(options.quality, 40);

    stored.Attach("damaged", PicStorage::Lossless);
    EXPECT_FALSE(GetPictureSaveDefaults(stored));
    EXPECT_NE(TakeMessages(), "");
}

TEST_F(SavePicture, TheTypeDecidesExtensionDepthsAndCompression)
{
    const struct {
        Format format;
        int askedDepth, depth;
        const char* name;
        bool factor;
    } cases[] = {
        {Format::Jpeg, 16, 24, "my.photo.JPG", true},
        {Format::Jpeg, 32, 24, "my.photo.JPG", true},
        {Format::Png, 13, 24, "my.photo.PNG", false},
        {Format::Jpeg, 4, 8, "my.photo.JPG", true},
        {Format::FlashPixJpeg, 4, 8, "my.photo.FPX", true},
        {Format::FlashPix, 32, 24, "my.photo.FPX", false},
        {Format::RawIocaGroup3TwoD, 24, 1, "my.photo.RAW", false},
    };
    for (const auto& test : cases) {
        m_start.options = {.format = Format::PhotoCd, .bitsPerPixel = test.askedDepth};
        CImgSaveFileDialog dialog(m_picture, m_start);
        EXPECT_EQ(dialog.Choice().options.format, Format::Bmp);
        EXPECT_EQ(dialog.Choice().path, HomePath("my.photo.BMP"));

        ChooseType(dialog, test.format);
        EXPECT_EQ(dialog.Choice().options.format, test.format);
        EXPECT_EQ(dialog.Choice().options.bitsPerPixel, test.depth);
        EXPECT_EQ(dialog.Choice().path, HomePath(test.name));
        EXPECT_EQ(Child<QSlider>(dialog, "factorSlider").isEnabled(), test.factor);
        EXPECT_EQ(Child<QComboBox>(dialog, "depth").findText("8 Bit  - (256 level grayscale)") >= 0,
                  test.factor);
    }
}

TEST_F(SavePicture, TheNumberBoxStaysInRange)
{
    CImgSaveFileDialog dialog(m_picture, m_start);
    auto& box = Child<QLineEdit>(dialog, "factor");
    Retype(box, "300");
    EXPECT_EQ(box.text(), "255");
    Retype(box, "120");
    EXPECT_EQ(dialog.Choice().options.quality, 120);

    Retype(box, "1");
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(&box, &leave);
    EXPECT_EQ(box.text(), "2");
    EXPECT_EQ(TakeMessages(), "");

    Retype(box, "0");
    EXPECT_EQ(TakeMessages(), kFactorMessage);
    QTest::keyClick(&Child<QSlider>(dialog, "factorSlider"), Qt::Key_PageUp);
    EXPECT_EQ(box.text(), "17");
}

TEST_F(SavePicture, AsksBeforeReplacingTheFileThatTheExtensionLeadsTo)
{
    const QString text = WriteFile(HomePath("text.JPG"), "not a picture");
    const QString old = WriteFile(HomePath("old.JPG"), JpegBytes(SolidBitmap({40, 40}, Qt::red)));
    m_picture = CPicture(SolidBitmap({40, 40}, Qt::green));
    ExpectDialog([&](QDialog& dialog) {
        NameBox(dialog).setText("text");
        ExpectMessageBox(text + "\nThis file already exists.\n\nReplace existing file?", QMessageBox::No);
        Press(dialog, QDialogButtonBox::Save);

        NameBox(dialog).setText("old.");
        for (const auto answer : {QDialogButtonBox::No, QDialogButtonBox::Yes}) {
            ASSERT_TRUE(dialog.isVisible());
            ExpectDialog([&](QDialog& question) {
                EXPECT_EQ(Child<QLabel>(question, "message").text(), old + "\nThis file already exists.");
                EXPECT_TRUE(ColorsMatch(Loaded(question, "oldPicture").pixelColor(9, 9), Qt::red, 4));
                EXPECT_TRUE(ColorsMatch(Loaded(question, "newPicture").pixelColor(9, 9), Qt::green, 4));
                Press(question, answer);
            });
            Press(dialog, QDialogButtonBox::Save);
        }
    });
    EXPECT_EQ(DoSavePictureDialog(m_picture, m_start).value().path, old);
}

TEST_F(SavePicture, WebSaveShowsTheSizeOfTheFileForTheLastFactorTyped)
{
    CDlgSmartSave dialog(m_picture, m_start);
    dialog.show();
    auto& box = Child<QAbstractSpinBox>(dialog, "factor");
    Retype(box, "119");
    QTest::keyClick(&box, Qt::Key_Up);
    Settle(dialog);

    ASSERT_TRUE(m_picture.SaveFile(m_start.path, Format::Jpeg, 24, 120));
    const qint64 size = QFileInfo(m_start.path).size();
    EXPECT_EQ(Child<QLabel>(dialog, "sourceSize").text(), "Uncompressed: 28,800 bytes");
    EXPECT_EQ(Child<QLabel>(dialog, "jpegSize").text(),
              QString("JPEG: %L1 bytes (%2 : 1)").arg(size).arg(28800.0 / size, 0, 'f', 1));

    Retype(box, "300");
    ExpectMessageBox(kFactorMessage);
    Settle(dialog);
    EXPECT_EQ(box.text(), "120");

    Retype(box, "1");
    ExpectMessageBox(kFactorMessage);
    Child<QTabWidget>(dialog, "pages").setCurrentIndex(1);
    EXPECT_EQ(dialog.Choice().options.format, Format::Jpeg);
    EXPECT_EQ(dialog.Choice().options.quality, 120);
}

TEST_F(SavePicture, WebSavePanesMoveTogether)
{
    CDlgSmartSave dialog(m_picture, m_start);
    dialog.show();
    for (int i = 0; i < 7; ++i)
        Child<QAbstractButton>(dialog, "zoomIn").click();
    auto& source = Child<CPicPreviewCtrl>(dialog, "sourcePreview");
    const QPoint before = source.ScrollPosition();
    QTest::keyClick(&Child<CPicPreviewCtrl>(dialog, "gifPreview"), Qt::Key_Down);
    Settle(dialog);

    EXPECT_GT(source.ScrollPosition().y(), before.y());
    EXPECT_EQ(Child<CPicPreviewCtrl>(dialog, "jpegPreview").ScrollPosition().y(),
              source.ScrollPosition().y());
}

TEST_F(SavePicture, WebSaveAnswersWithTheGifSettings)
{
    const auto pickColor = [](QDialog& picker) {
        auto& pane = Child<CPicPreviewCtrl>(picker, "preview");
        QTest::mouseClick(pane.viewport(), Qt::LeftButton, {}, QPoint(7, 9) - pane.ScrollPosition());
        Press(picker, QDialogButtonBox::Ok);
    };
    ExpectDialog([](QDialog& dialog) { Child<QPushButton>(dialog, "webSave").click(); });
    ExpectDialog([&](QDialog& dialog) {
        Child<QTabWidget>(dialog, "pages").setCurrentIndex(1);
        Child<QComboBox>(dialog, "depth").setCurrentText("3  (8 colors)");
        EXPECT_FALSE(Child<QPushButton>(dialog, "pickColor").isEnabled());
        ExpectDialog(pickColor);
        for (const char* name : {"interlaced", "webBrowser", "noDithering", "transparent", "pickColor"})
            Child<QAbstractButton>(dialog, name).click();
        Settle(dynamic_cast<CDlgSmartSave&>(dialog));
        EXPECT_EQ(Loaded(dialog, "gifPreview").colorCount(), 8);

        EXPECT_EQ(Child<QPushButton>(dialog, "save").text(), "&Save As GIF...");
        ExpectDialog([](QDialog& files) { Press(files, QDialogButtonBox::Save); });
        Child<QPushButton>(dialog, "save").click();
    });

    const PictureSaveChoice choice = DoSavePictureDialog(m_picture, m_start).value();
    EXPECT_EQ(choice.path, HomePath("my.photo.GIF"));
    EXPECT_EQ(choice.options.format, Format::Gif);
    EXPECT_EQ(choice.options.bitsPerPixel, 3);
    EXPECT_EQ(choice.options.transparentColor, m_picture.GetBitmap()->Pixel({7, 9}));
    EXPECT_TRUE(choice.options.interlaced);
    EXPECT_FALSE(choice.dither || choice.optimalPalette);
}

} // namespace
} // namespace tessaly

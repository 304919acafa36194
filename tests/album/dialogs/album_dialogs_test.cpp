#include "album/dialogs/load_picture_dialog.h"
#include "album/dialogs/options_sheet.h"
#include "album/dialogs/pic_info_sheet.h"
#include "shared/dialogs/picture/pic_button.h"
#include "shared/support/profile.h"
#include "shared/support/shared_settings.h"
#include "tests/album/fixture/open_album.h"
#include "tests/kit/pictures/pictures.h"

#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTabWidget>

namespace tessaly {
namespace {

using namespace testkit;
using enum DataFieldId;

void Click(QDialog& dialog, const char* name)
{
    Child<QAbstractButton>(dialog, name).click();
}

QString TextOf(QDialog& dialog, const char* name)
{
    return Child<QWidget>(dialog, name).property("text").toString();
}

void TurnTo(QDialog& sheet, int page)
{
    Child<QTabWidget>(sheet, "pages").setCurrentIndex(page);
}

void Retype(QDialog& dialog, const char* name, const QString& text)
{
    auto& edit = Child<QLineEdit>(dialog, name);
    edit.setFocus();
    edit.selectAll();
    QTest::keyClicks(&edit, text);
}

const CPicture& Preview(QDialog& dialog)
{
    auto& pane = Child<CPicButton>(dialog, "preview");
    EXPECT_TRUE(WaitUntil([&] { return !pane.IsLoading(); }));
    return pane.Picture();
}

class AlbumDialogs : public OpenAlbum {
protected:
    void Options(std::function<void(QDialog&)> answer)
    {
        ExpectDialog(std::move(answer));
        DoOptions(m_doc, ViewSize::Medium);
    }

    void Properties(const QStringList& picIds, std::function<void(QDialog&)> answer)
    {
        m_doc.Selection().Select(picIds, Others::Deselect);
        ExpectDialog(std::move(answer));
        ShowPictureProperties(m_doc);
    }
};

TEST_F(AlbumDialogs, OptionsChangeOnlyOnOk)
{
    LoadWith("a");
    const QSignalSpy fieldsChanged(&m_doc, &CAlbumDoc::ShownFieldsChanged);
    const auto edit = [](QDialog& sheet) {
        EXPECT_TRUE(Child<QCheckBox>(sheet, "animation").isChecked());
        EXPECT_TRUE(Child<QRadioButton>(sheet, "retouch").isChecked());
        for (const char* button : {"animation", "otherApplication", "keep", "remove"})
            Click(sheet, button);
        // An untouched list that is shown last must not hide the edited one.
        Child<QComboBox>(sheet, "viewSize").setCurrentText("Large");
        TurnTo(sheet, 2);
        Retype(sheet, "thumbnails", "40");
    };

    Options([&](QDialog& sheet) {
        edit(sheet);
        Press(sheet, QDialogButtonBox::Cancel);
    });
    EXPECT_EQ(LoadViewFields(ViewSize::Medium).ids, DataFieldIds({Name, DateCreated, Description}));
    EXPECT_EQ(Profile().ValueNames("Settings"), QStringList("OptionsPage"));
    EXPECT_TRUE(GetDBCompress());

    Options([&](QDialog& sheet) {
        EXPECT_EQ(Child<QTabWidget>(sheet, "pages").currentIndex(), 2);
        edit(sheet);
        Press(sheet);
    });
    EXPECT_EQ(LoadViewFields(ViewSize::Medium).ids, DataFieldIds({DateCreated, Description}));
    EXPECT_EQ(fieldsChanged.count(), 1);
    EXPECT_EQ(Profile().FindInt("Settings", "ScrollAnimation"), 0);
    EXPECT_EQ(Profile().FindInt("Settings", "OpenWithOtherApp"), 1);
    EXPECT_FALSE(GetDBCompress());
    EXPECT_EQ(GetJPEGQThumbs(), 40);

    Options([](QDialog& sheet) {
        Click(sheet, "resetFields");
        Click(sheet, "resetStorage");
        Press(sheet);
    });
    EXPECT_EQ(LoadViewFields(ViewSize::Medium).ids, DataFieldIds({Name, DateCreated, Description}));
    EXPECT_TRUE(GetDBCompress());
    EXPECT_EQ(GetJPEGQThumbs(), 20);
}

TEST_F(AlbumDialogs, ACompressionFactorOfOneKeepsTheSheetOpen)
{
    Options([](QDialog& sheet) {
        TurnTo(sheet, 2);
        Retype(sheet, "general", "1");
        Press(sheet);
        EXPECT_EQ(TakeMessages(), "Please enter a number between 2 and 255.");
        EXPECT_TRUE(sheet.isVisible());
        Retype(sheet, "general", "300");
        EXPECT_EQ(TextOf(sheet, "general"), "255");
        Press(sheet);
    });
    EXPECT_EQ(GetJPEGQGeneral(), 255);
}

TEST_F(AlbumDialogs, BothPagesEditOneDescriptionAndOtherChangesSurvive)
{
    LoadWith("a");
    m_library.Sql("update KV_PICINFO set MEMO1 = 'one' || char(13, 10) || 'two'");
    Load(m_albumId);
    Properties(Ids("a"), [&](QDialog& sheet) {
        EXPECT_EQ(TextOf(sheet, "storage"), "Picture is stored in the database");
        EXPECT_EQ(TextOf(sheet, "soundFile"), "(none)");
        EXPECT_EQ(Preview(sheet).GetDimensions(), QSize(64, 48));
        Retype(sheet, "description", "first");
        TurnTo(sheet, 1);
        EXPECT_EQ(TextOf(sheet, "dataDescription"), "first");
        Retype(sheet, "dataDescription", "second");
        Retype(sheet, "data2", "end");
        ExpectDialog([](QDialog& dialog) {
            Child<QPlainTextEdit>(dialog, "text").insertPlainText(QString(300, 'x'));
            Press(dialog);
        });
        Click(sheet, "data2More");
        TurnTo(sheet, 0);
        EXPECT_EQ(TextOf(sheet, "description"), "second");
        m_library.Sql("update KV_PICINFO set AUDIOFILE = 'meanwhile.wav'");
        Press(sheet);
    });
    EXPECT_EQ(m_library.Sql("select NAME, DESCRIPTION, DATA2, length(MEMO1), AUDIOFILE from KV_PICINFO"),
              "a|second|" + QString(252, 'x') + "end|8|meanwhile.wav");
}

TEST_F(AlbumDialogs, AReadOnlyAlbumOnlyShowsALinkWhoseFileIsGone)
{
    const QString albumId = m_library.AddAlbum({.name = "Locked", .readOnly = true});
    const QString picId = m_library.AddLinkedPicture(albumId, HomePath("gone.jpg"));
    Load(albumId);
    Properties({picId}, [](QDialog& sheet) {
        EXPECT_EQ(TextOf(sheet, "location"), HomePath("gone.jpg"));
        EXPECT_EQ(TextOf(sheet, "size"), "0 bytes");
        EXPECT_TRUE(Preview(sheet).IsEmpty());
        for (const char* edit : {"name", "description", "data1", "dataDescription", "memo"})
            EXPECT_TRUE(Child<QWidget>(sheet, edit).property("readOnly").toBool()) << edit;
        for (const char* button : {"data1More", "memoMore", "changeNames"})
            EXPECT_FALSE(Child<QWidget>(sheet, button).isEnabled()) << button;
        Press(sheet);
    });
    EXPECT_EQ(TakeMessages(), "");
}

TEST_F(AlbumDialogs, TheImagePageTellsGrayFromPaletteColors)
{
    QImage gray(30, 20, QImage::Format_Grayscale8);
    gray.fill(100);
    QImage palette(30, 20, QImage::Format_Indexed8);
    palette.setColorTable(QList<QRgb>(256, qRgb(200, 0, 0)));
    palette.setColor(0, qRgba(0, 0, 255, 0));
    palette.fill(0);

    for (const auto& [image, name, colors] : {std::tuple(gray, "a.jpg", "256 Level Grayscale"),
                                              std::tuple(palette, "b.png", "256 Colors (8-bit)")}) {
        ASSERT_TRUE(image.save(HomePath(name)));
        const QString picId = m_library.AddLinkedPicture(m_albumId, HomePath(name));
        Load(m_albumId);
        Properties({picId},
                   [colors = QString(colors), transparent = image.hasAlphaChannel()](QDialog& sheet) {
                       TurnTo(sheet, 2);
                       EXPECT_TRUE(WaitUntil([&] { return TextOf(sheet, "width") == "30 pixels"; }));
                       EXPECT_EQ(TextOf(sheet, "colors"), colors);
                       EXPECT_EQ(Child<QCheckBox>(sheet, "transparent").isChecked(), transparent);
                       Press(sheet);
                   });
    }
}

TEST_F(AlbumDialogs, SeveralPicturesAreCountedByStorage)
{
    m_library.AddPicture(m_albumId, PictureOfBytes(QByteArray(300, 's')), {.audioFile = "a.wav"},
                         PictureOfBytes(QByteArray(40, 't')));
    m_library.AddPicture(m_albumId, PictureOfBytes(QByteArray(200, 's')));
    m_library.AddLinkedPicture(m_albumId, WriteFile(HomePath("here.jpg"), QByteArray(77, 'f')));
    m_library.AddLinkedPicture(m_albumId, HomePath("gone.jpg"));
    Load(m_albumId);
    Properties(m_doc.Pictures().Ids(), [](QDialog& sheet) {
        EXPECT_EQ(TextOf(sheet, "selected"), "4 pictures selected");
        EXPECT_TRUE(WaitUntil([&] { return TextOf(sheet, "totalCount") == "4 pictures"; }));
        for (const auto& [label, text] : {std::pair("storedCount", "2 pictures"),
                                          {"storedSize", "500 bytes"},
                                          {"linkedSize", "77 bytes"},
                                          {"missingCount", "1 pictures"},
                                          {"totalSize", "577 bytes"},
                                          {"thumbnailSize", "40 bytes"},
                                          {"soundCount", "1 pictures"}})
            EXPECT_EQ(TextOf(sheet, label), text) << label;
        Press(sheet, QDialogButtonBox::Cancel);
    });
}

TEST(LoadPictureDialog, AnswersWithTheAngleAndTakesTextsOnlyOnYes)
{
    using enum LoadPictureAnswer;
    struct Case {
        const char* turn;
        int turns;
        const char* button;
        LoadPictureAnswer answer;
        int angle;
        const char* name;
    };
    for (const Case& test : {Case{"rotateRight", 3, "yes", Yes, -90, "typed"},
                             Case{"rotateLeft", 3, "yesToAll", YesToAll, 90, "typed"},
                             Case{"rotateLeft", 4, "no", No, 0, "preset"},
                             Case{"rotateRight", 2, "noToAll", NoToAll, 180, "preset"}}) {
        CDlgLoadPicture dialog(JpegPicture({60, 40}), 7, Rotation::Allowed);
        dialog.SetFields(false, "preset", "about");
        ExpectDialog([&](QDialog& shown) {
            EXPECT_EQ(TextOf(shown, "heading"), "Picture 7");
            for (int turn = 0; turn < test.turns; ++turn) {
                Click(shown, test.turn);
                EXPECT_EQ(Preview(shown).GetDimensions(), turn % 2 ? QSize(60, 40) : QSize(40, 60));
            }
            Click(shown, "toggleFields");
            QTest::keyClicks(shown.focusWidget(), "typed");
            Click(shown, test.button);
        });
        EXPECT_EQ(dialog.DoModal(), test.answer);
        EXPECT_EQ(dialog.GetFields(), (LoadPictureFields{test.angle, test.name, "about"}));
    }
}

} // namespace
} // namespace tessaly

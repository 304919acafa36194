#include "shared/database/keys.h"
#include "shared/dialogs/album/album_properties.h"
#include "shared/dialogs/album/sort_dialog.h"
#include "shared/support/profile.h"
#include "tests/kit/kit.h"
#include "tests/kit/library/test_library.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>

namespace tessaly {
namespace {

using namespace testkit;

class AlbumProperties : public testing::Test {
protected:
    AlbumEdits Edit(const QString& albumId, std::function<void(QDialog&)> answer)
    {
        CFieldNameMap names;
        names.Load(m_library.Database(), albumId);
        const CAlbumSet albums(m_library.Database());
        ExpectDialog(std::move(answer));
        return EditProperties(albums.QueryAlbum(albumId).value(), albums, names);
    }

    TestLibrary m_library;
    QString m_trip = m_library.AddAlbum("Trip");
};

TEST_F(AlbumProperties, ANameMustBeGivenAndBeNoOtherAlbums)
{
    m_library.AddAlbum("Home");
    m_library.Fill(m_trip, 3);
    const AlbumEdits edits = Edit(m_trip, [](QDialog& sheet) {
        EXPECT_EQ(Child<QLabel>(sheet, "pictureCount").text(), "3");
        auto& name = Child<QLineEdit>(sheet, "name");
        name.clear();
        Press(sheet);
        EXPECT_EQ(TakeMessages(), "Please enter the name of an album");

        name.setText("Home");
        auto& pages = Child<QTabWidget>(sheet, "pages");
        pages.setCurrentIndex(1);
        EXPECT_EQ(TakeMessages(), "There is already an album named \"Home\"");
        EXPECT_EQ(pages.currentIndex(), 0);

        name.clear();
        QTest::keyClicks(&name, QString(51, 'x'));
        QTest::keyClicks(&Child<QPlainTextEdit>(sheet, "description"), QString(254, 'd') + "ef");
        EXPECT_EQ(Child<QComboBox>(sheet, "appearance").count(), 20);
        Child<QComboBox>(sheet, "appearance").setCurrentText("Marble");
        Child<QCheckBox>(sheet, "readOnly").click();
        EXPECT_FALSE(name.isEnabled());
        Press(sheet);
    });
    ASSERT_TRUE(edits.record);
    EXPECT_EQ(edits.record->name, QString(50, 'x'));
    EXPECT_EQ(edits.record->description, QString(254, 'd') + 'e');
    EXPECT_EQ(edits.record->type, 8);
    EXPECT_TRUE(edits.record->readOnly);
}

TEST_F(AlbumProperties, APastedNameKeepsToOneLineAndADescriptionToPlainLines)
{
    const AlbumEdits edits = Edit(m_trip, [](QDialog& sheet) {
        auto& name = Child<QLineEdit>(sheet, "name");
        name.clear();
        QGuiApplication::clipboard()->setText("Sea\nside\r\n\t2024\x1b");
        name.paste();
        EXPECT_EQ(name.text(), "Sea side   2024 ");
        QGuiApplication::clipboard()->setText("By the\nsea\x1b\u2028again");
        Child<QPlainTextEdit>(sheet, "description").paste();
        Press(sheet);
    });
    ASSERT_TRUE(edits.record);
    EXPECT_EQ(edits.record->name, "Sea side   2024 ");
    EXPECT_EQ(edits.record->description, "By the\nsea \nagain");
}

TEST_F(AlbumProperties, TheKeyboardStartsInThePageAndReachesTheButtonsLast)
{
    Edit(m_trip, [](QDialog& sheet) {
        for (const char* control : {"name", "description", "appearance", "readOnly"}) {
            EXPECT_EQ(sheet.focusWidget(), &Child<QWidget>(sheet, control)) << control;
            QTest::keyClick(&sheet, Qt::Key_Tab);
        }
        EXPECT_TRUE(Child<QWidget>(sheet, "buttons").isAncestorOf(sheet.focusWidget()));
        Press(sheet);
    });
}

TEST_F(AlbumProperties, OkWithoutEditsChangesNothing)
{
    const auto pressOk = [](QDialog& sheet) { Press(sheet); };
    EXPECT_FALSE(Edit(m_trip, pressOk).record);
    EXPECT_FALSE(Edit(m_library.AddAlbum("Search Results: " + QString(80, 'y')), pressOk).record);

    m_library.AddDeletedPicturesAlbum();
    m_library.Sql(
        "UPDATE KV_ALBUMS SET Description = 'Pictures kept.' || char(13, 10) || 'Removed for good.' "
        "WHERE ALBUMID = '000'");
    const AlbumEdits edits = Edit(kDeletedPicturesAlbumId, [](QDialog& sheet) {
        EXPECT_EQ(Child<QComboBox>(sheet, "appearance").count(), 1);
        const auto& description = Child<QPlainTextEdit>(sheet, "description");
        EXPECT_EQ(description.toPlainText().count('\n'), 1);
        EXPECT_GE(description.contentsRect().height(), 4 * description.fontMetrics().lineSpacing());
        for (const char* control : {"name", "description", "appearance", "readOnly"})
            EXPECT_FALSE(Child<QWidget>(sheet, control).isEnabled()) << control;
        Press(sheet);
    });
    EXPECT_FALSE(edits.record);
}

TEST_F(AlbumProperties, FieldNamesAreWrittenAtOnceAndReportedAfterClose)
{
    const QString rows = "select ifnull(ALBUMID, 'default'), DBFIELDNAME, USERNAME from KV_FIELDNAMES";
    AlbumEdits edits = Edit(m_trip, [](QDialog& sheet) {
        Child<QTabWidget>(sheet, "pages").setCurrentIndex(1);
        Child<QListWidget>(sheet, "fields").setCurrentRow(1);
        ExpectDialog([](QDialog& dialog) {
            Child<QLineEdit>(dialog, "name").clear();
            ExpectMessageBox("Please enter a name for the data field.");
            Press(dialog);
            Child<QLineEdit>(dialog, "name").setText("Place:");
            Press(dialog);
        });
        Child<QPushButton>(sheet, "changeName").click();
        EXPECT_EQ(Child<QListWidget>(sheet, "fields").currentItem()->text(), "Place");
        EXPECT_EQ(Child<QDialogButtonBox>(sheet, "buttons").button(QDialogButtonBox::Cancel)->text(),
                  "Close");
        Press(sheet, QDialogButtonBox::Cancel);
    });
    EXPECT_TRUE(edits.namesChanged && !edits.defaultsChanged && !edits.record);
    EXPECT_EQ(m_library.Sql(rows), m_trip + "|DATA1|Place");

    edits = Edit(m_trip, [](QDialog& sheet) {
        EXPECT_EQ(Child<QTabWidget>(sheet, "pages").currentIndex(), 1);
        Child<QPushButton>(sheet, "changeDefaults").click();
        Press(sheet);
    });
    EXPECT_TRUE(edits.defaultsChanged);
    EXPECT_EQ(m_library.Sql(rows), "default|DATA1|Place");
}

TEST(SortDialog, StartsOnTheLastChoice)
{
    Profile().WriteInt("Sorting", "SortField", -1);
    ExpectDialog([](QDialog& dialog) {
        auto& fields = Child<QListWidget>(dialog, "fields");
        EXPECT_EQ(fields.count(), 8);
        EXPECT_EQ(fields.currentRow(), 0);
        fields.setCurrentRow(2);
        Child<QRadioButton>(dialog, "descending").click();
        Press(dialog);
    });
    EXPECT_TRUE(DoSortAlbumDialog({}));
    EXPECT_EQ(Profile().FindInt("Sorting", "SortField"), 2);

    ExpectDialog([](QDialog& dialog) { Press(dialog); });
    const SortChoice choice = DoSortAlbumDialog({}).value_or(SortChoice{});
    EXPECT_EQ(choice.field, DataFieldId::DateModified);
    EXPECT_EQ(choice.order, SortOrder::Descending);
}

} // namespace
} // namespace tessaly

#include "shared/dialogs/fields/field_list.h"
#include "shared/support/profile.h"
#include "tests/kit/kit.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace tessaly {
namespace {

using namespace testkit;
using enum DataFieldId;

QString Entries(const QListWidget& list)
{
    QStringList texts;
    for (int row = 0; row < list.count(); ++row)
        texts << list.item(row)->text();
    return texts.join(',');
}

enum class Spot { Text, Box };

void ClickEntry(QDialog& dialog, int row, Spot spot = Spot::Text)
{
    auto& list = Child<QListWidget>(dialog, "fields");
    const QRect rect = list.visualItemRect(list.item(row));
    const QPoint onBox(rect.left() + 8, rect.center().y());
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, spot == Spot::Box ? onBox : rect.center());
}

TEST(FieldChoosers, TheChoiceDecidesTheEntriesAndTheirIds)
{
    QListWidget list;
    FillFieldList({}, list, FieldChoice{.withoutMemo = true});
    EXPECT_EQ(Entries(list), "NAME,DATECREATED,DATEMODIFIED,SOURCE,DESCRIPTION,DATA1,DATA2,DATA3");
    FillFieldList({}, list, FieldChoice{.allFieldsEntry = true, .userFieldsOnly = true});
    EXPECT_EQ(Entries(list), "[ All Fields ],DESCRIPTION,DATA1,DATA2,DATA3,MEMO1");
    EXPECT_EQ(GetSelectedField(list), All);

    ExpectDialog([](QDialog& dialog) {
        ClickEntry(dialog, 1);
        Press(dialog);
    });
    EXPECT_EQ(SelectDataField({}, {.userFieldsOnly = true}), Data1);
}

TEST(FieldChoosers, AllFieldsChecksEverythingAndTooManyAreRefused)
{
    ExpectDialog([](QDialog& dialog) {
        ClickEntry(dialog, 0);
        Press(dialog);
        EXPECT_EQ(TakeMessages(), "Too many fields are selected.\nUp to 8 fields may be selected.");
        EXPECT_TRUE(dialog.isVisible());
        ClickEntry(dialog, 1, Spot::Box);
        ClickEntry(dialog, 3);
        Press(dialog);
    });
    EXPECT_EQ(SelectDataFields({}, {.allFieldsEntry = true}, {Source}, 8),
              (DataFieldIds{DateCreated, Source, Description, Data1, Data2, Data3, Memo1}));
}

TEST(FieldList, EditsReachTheListOnlyOnOk)
{
    const auto edit = [](QDialogButtonBox::StandardButton ending) {
        return [ending](QDialog& dialog) {
            const auto click = [&](const char* name) { Child<QPushButton>(dialog, name).click(); };
            click("up");
            ExpectDialog([](QDialog& chooser) {
                ClickEntry(chooser, 6);
                ClickEntry(chooser, 5);
                Press(chooser);
            });
            click("add");
            EXPECT_EQ(Entries(Child<QListWidget>(dialog, "fields")), "NAME,DATA1,DATA2,MEMO1");
            click("add");
            EXPECT_EQ(TakeMessages(), "Too many fields are selected.\nUp to 4 fields may be selected.");
            click("down");
            click("remove");
            click("up");
            Press(dialog, ending);
        };
    };
    CFieldList list{{Name, Memo1}, 4};

    ExpectDialog(edit(QDialogButtonBox::Cancel));
    EXPECT_FALSE(list.DoDataFieldsDialog({}));
    ExpectDialog([](QDialog& dialog) { Press(dialog); });
    EXPECT_FALSE(list.DoDataFieldsDialog({}));
    EXPECT_EQ(list.ids, (DataFieldIds{Name, Memo1}));

    ExpectDialog(edit(QDialogButtonBox::Ok));
    EXPECT_TRUE(list.DoDataFieldsDialog({}));
    EXPECT_EQ(list.ids, (DataFieldIds{Name, Memo1, Data1}));
}

TEST(FieldList, TheProfileIsReadWithoutTrust)
{
    CFieldList list{{Source}};
    EXPECT_FALSE(list.LoadProfile("ViewFields1"));
    EXPECT_EQ(list.ids, DataFieldIds{Source});

    WriteFile(Profile().Path(), "[ViewFields1]\nNum=2000000000\nField0=4\nField2=0\nField3=9\n");
    EXPECT_TRUE(list.LoadProfile("ViewFields1"));
    EXPECT_EQ(list.ids, (DataFieldIds{Description, Name}));

    list.SaveProfile("Printing");
    EXPECT_TRUE(ReadFile(Profile().Path()).contains("[Printing]\nField0=4\nField1=0\nNum=2\n"));
}

} // namespace
} // namespace tessaly

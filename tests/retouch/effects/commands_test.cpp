// The effects, worked through the editor's window.

#include "resources/menus/retouch.h"
#include "retouch/app/main_frame.h"
#include "retouch/view/pic_view.h"
#include "tests/kit/kit.h"
#include "tests/kit/pictures/pictures.h"

namespace tessaly {
namespace {

using namespace testkit;
namespace menu = menus::retouch;

constexpr QRgb kBrown = qRgb(200, 100, 50);

class EffectCommands : public testing::Test {
protected:
    EffectCommands()
    {
        m_frame.show();
        EXPECT_TRUE(
            m_doc.OpenFile(WriteFile(HomePath("brown.png"), PngBytes(SolidBitmap({300, 200}, kBrown)))));
    }

    void Do(CommandId id) { EXPECT_TRUE(m_frame.Commands().Trigger(id)); }
    QImage Shown() const { return m_frame.View().Picture().ToImage(); }

    CPicDoc m_doc;
    CMainFrame m_frame{m_doc};
};

void Click(const QDialog& dialog, const char* control)
{
    QTest::mouseClick(Child<CPicPreviewCtrl>(dialog, control).viewport(), Qt::LeftButton);
}

TEST_F(EffectCommands, TheSphereIsOneUndoStep)
{
    Do(menu::MapToSphere);
    EXPECT_EQ(Shown().size(), QSize(200, 200));
    EXPECT_EQ(Shown().pixel(199, 0), qRgb(0, 0, 0));
    Do(menu::Undo);
    EXPECT_EQ(Shown().size(), QSize(300, 200));
    EXPECT_EQ(m_doc.UndoMenuText(), "&Redo Map to Sphere");
}

TEST_F(EffectCommands, TheWindowShowsAChoiceAndCancelTakesItBack)
{
    ExpectDialog([&](QDialog& dialog) {
        Click(dialog, "variant8");
        EXPECT_TRUE(WaitUntil([&] { return Shown().pixel(0, 0) != kBrown; }));
        Click(dialog, "variant8");
        Press(dialog, QDialogButtonBox::Cancel);
    });
    Do(menu::AdjustByExample);
    ExpectDialog([](QDialog& dialog) { Press(dialog); });
    Do(menu::RemoveRedEye);
    EXPECT_EQ(Shown().pixel(0, 0), kBrown);
    EXPECT_FALSE(m_doc.IsModified() || m_doc.CanUndo());
}

TEST_F(EffectCommands, EachIsRecordedUnderItsName)
{
    Do(menu::Invert);
    EXPECT_EQ(Shown().pixel(0, 0), qRgb(55, 155, 205));
    for (const auto& [command, control, undoText] :
         {std::tuple(menu::Vignette, "preview", "&Undo Vignette"),
          {menu::EffectsByExample, "variant8", "&Undo Special Effect"},
          {menu::AdjustByExample, "variant8", "&Undo Adjust"},
          {menu::RemoveRedEye, "preview", "&Undo Red-Eye Removal"}}) {
        const QImage before = Shown();
        ExpectDialog([control = control](QDialog& dialog) {
            Click(dialog, control);
            Press(dialog);
        });
        Do(command);
        EXPECT_EQ(m_doc.UndoMenuText(), undoText);
        EXPECT_NE(m_doc.Picture().ToImage(), before) << undoText;
    }
}

} // namespace
} // namespace tessaly

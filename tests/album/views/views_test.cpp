#include "album/document/view_fields.h"
#include "album/views/go_to_dialog.h"
#include "album/views/views.h"
#include "shared/cache/pic_cache.h"
#include "shared/support/profile.h"
#include "tests/album/fixture/open_album.h"
#include "tests/kit/processes.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QRadioButton>
#include <QScreen>
#include <QToolTip>
#include <QtTest/qtestkeyboard.h>
#include <QtTest/qtestmouse.h>

namespace tessaly {
namespace {

using namespace testkit;

class Views : public OpenAlbum {
protected:
    Views() { Profile().WriteInt("Settings", "ScrollAnimation", 0); }

    /// Takes the place of the view before it. What it asks for is noted in m_asked.
    void Show(ViewSize size)
    {
        auto view = CreateView(size, m_doc);
        if (m_view)
            view->RestorePosition(m_view->SavePosition());
        m_view = std::move(view);
        const auto note = [this](auto signal, const char* what) {
            QObject::connect(m_view.get(), signal, [=, this] { m_asked += what + (' ' + Selected()) + ';'; });
        };
        note(&CAlbumBaseView::OpenRequested, "open");
        note(&CAlbumBaseView::PropertiesRequested, "properties");
        note(&CAlbumBaseView::PlaySoundRequested, "sound");
        note(&CAlbumBaseView::ContextMenuRequested, "menu");
        note(&CAlbumBaseView::DragRequested, "drag");
        m_view->resize(660, 442);
        m_view->show();
    }

    QString Selected() { return Names(m_doc.Selection().SelectedIds()); }
    QString Asked() { return std::exchange(m_asked, {}); }
    QPoint Picture(int slot) const { return m_view->Geometry().GetPictureRect(slot).center(); }
    QPoint Part(Indicator part, int slot) const
    {
        return m_view->Geometry().GetPartRect(part, slot).center();
    }

    void Click(QPoint point, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(m_view.get(), Qt::LeftButton, modifiers, point);
    }

    void Drag(std::initializer_list<QPoint> path, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mousePress(m_view.get(), Qt::LeftButton, modifiers, *path.begin());
        for (const QPoint point : path)
            Send(QMouseEvent(QEvent::MouseMove, point, point, Qt::NoButton, Qt::LeftButton, modifiers));
        QTest::mouseRelease(m_view.get(), Qt::LeftButton, modifiers, *std::rbegin(path));
    }

    void Send(QEvent&& event) { QApplication::sendEvent(m_view.get(), &event); }

    QColor ColorAt(QPoint point) const
    {
        return m_view->grab({point, QSize(1, 1)}).toImage().pixelColor(0, 0);
    }
    bool IsRed(QPoint point) const { return ColorAt(point).red() > 200 && ColorAt(point).blue() < 60; }
    bool IsBlue(QPoint point) const { return ColorAt(point).blue() > 200 && ColorAt(point).red() < 60; }

    std::unique_ptr<CAlbumBaseView> m_view;
    QString m_asked;
};

TEST_F(Views, PagesAndTellsWhereItIs)
{
    LoadWith("abcdefghi");
    Show(ViewSize::Medium);
    QStringList told{m_view->StatusText()};
    QObject::connect(m_view.get(), &CAlbumBaseView::StatusTextChanged,
                     [&](const QString& text) { told << text; });
    const auto wheel = [&](int angle) { Send(QWheelEvent({}, {}, {}, {0, angle}, {}, {}, {}, false)); };

    EXPECT_TRUE(m_view->NextPage());
    EXPECT_FALSE(m_view->IsTurningPage());
    wheel(-60);
    EXPECT_EQ(told.size(), 2);
    wheel(-60);
    EXPECT_FALSE(m_view->NextPage());
    wheel(120);
    EXPECT_EQ(told, QStringList({"Pictures 1 to 4 of 9", "Pictures 5 to 8 of 9", "Picture 9 of 9",
                                 "Pictures 5 to 8 of 9"}));
    EXPECT_EQ(Names({m_view->PictureAt(Picture(1))}), "f");
}

TEST_F(Views, StaysWithinAnAlbumThatShrinksOrCloses)
{
    LoadWith("abcdefghi");
    Show(ViewSize::Medium);
    m_view->LastPage();
    m_doc.RemovePictures(Ids("i"), Disposal::Delete);
    EXPECT_EQ(m_view->StatusText(), "Pictures 5 to 8 of 8");

    m_library.Sql("delete from KV_ALBUMPICS where PICID in (select PICID from KV_PICINFO where NAME > 'b')");
    m_doc.ReloadPictureList();
    EXPECT_EQ(m_view->StatusText(), "Pictures 1 to 2 of 2");
    EXPECT_EQ(m_view->PictureAt(Picture(2)), "");

    m_doc.DeleteContents();
    Show(ViewSize::Large);
    QTest::keyClick(m_view.get(), Qt::Key_End);
    EXPECT_EQ(m_view->StatusText(), "No pictures in album");
    Load(m_albumId);
    EXPECT_EQ(m_view->StatusText(), "Picture 1 of 2");
    EXPECT_TRUE(WaitUntil([&] { return IsRed(Picture(0)); }));
}

TEST_F(Views, KeepsItsPlaceWhenReplacedOrResized)
{
    LoadWith("abcdefghijklmnopqrst");
    Show(ViewSize::Medium);
    m_doc.Present(Ids("bs"));
    Show(ViewSize::Large);
    EXPECT_EQ(m_view->StatusText(), "Picture 19 of 20");
    m_view->PrevPage();
    Show(ViewSize::Small);
    EXPECT_EQ(m_view->StatusText(), "Pictures 16 to 20 of 20");
    m_view->resize(540, 200);
    EXPECT_EQ(m_view->StatusText(), "Pictures 17 to 20 of 20");
    EXPECT_EQ(Selected(), "bs");
}

TEST_F(Views, ClicksSelect)
{
    LoadWith("abcde");
    Show(ViewSize::Small);
    const std::tuple<int, Qt::KeyboardModifiers, const char*> clicks[] = {
        {0, Qt::ControlModifier, "a"},
        {3, {}, "d"},
        {1, Qt::ShiftModifier, "bcd"},
        {4, Qt::ShiftModifier, "de"},
        {0, Qt::ControlModifier, "ade"},
        {1, Qt::ControlModifier | Qt::ShiftModifier, "abde"},
        {3, Qt::ControlModifier, "abe"},
        {7, {}, "abe"},
        {1, {}, "b"}};
    for (const auto& [slot, modifiers, selected] : clicks) {
        Click(Picture(slot), modifiers);
        EXPECT_EQ(Selected(), selected);
    }
    const auto isMarked = [&](int slot) {
        return ColorAt(m_view->Geometry().GetCaptionRect(slot).bottomLeft() + QPoint(6, -3)) ==
               m_view->palette().color(QPalette::Active, QPalette::Highlight);
    };
    EXPECT_TRUE(isMarked(1));
    EXPECT_FALSE(isMarked(0));
    EXPECT_EQ(Asked(), "");
}

TEST_F(Views, KeysMoveAndTurnThePage)
{
    LoadWith("abcdef");
    Show(ViewSize::Medium);
    const std::tuple<Qt::Key, const char*, int> keys[] = {
        {Qt::Key_Up, "a", 0},   {Qt::Key_Right, "c", 0}, {Qt::Key_Right, "e", 4}, {Qt::Key_Right, "f", 4},
        {Qt::Key_Left, "d", 0}, {Qt::Key_End, "f", 4},   {Qt::Key_Home, "a", 0},  {Qt::Key_Down, "b", 0}};
    for (const auto& [key, selected, first] : keys) {
        QTest::keyClick(m_view.get(), key);
        EXPECT_EQ(Selected(), selected);
        EXPECT_EQ(m_view->GetPaging().first, first);
    }
    QTest::keyClick(m_view.get(), Qt::Key_End, Qt::ShiftModifier);
    EXPECT_EQ(Selected(), "bcdef");
}

TEST_F(Views, AsksForDragsMenusAndOpening)
{
    LoadWith("abc");
    Show(ViewSize::Medium);
    Click(Picture(1), Qt::ShiftModifier);
    Drag({Picture(0), Picture(2), Picture(1)});
    for (const int slot : {3, 0})
        Send(QContextMenuEvent(QContextMenuEvent::Mouse, Picture(slot), {}));
    Drag({Picture(2), Picture(0)}, Qt::ControlModifier);
    EXPECT_EQ(Asked(), "drag ab;menu ab;drag abc;");

    QTest::mouseDClick(m_view.get(), Qt::LeftButton, {}, Picture(1));
    QTest::mouseDClick(m_view.get(), Qt::LeftButton, {}, m_view->Geometry().GetCaptionRect(2).center());
    Send(QContextMenuEvent(QContextMenuEvent::Keyboard, {}, {}));
    Send(QContextMenuEvent(QContextMenuEvent::Mouse, Picture(0), {}));
    QTest::keyClick(m_view.get(), Qt::Key_F10, Qt::ShiftModifier);
    QTest::keyClick(m_view.get(), Qt::Key_F10);
    EXPECT_EQ(Asked(), "open b;properties c;menu c;menu a;menu a;");
}

TEST_F(Views, IndicatorsActLikeButtons)
{
    using enum Indicator;
    LoadWith("abc");
    Show(ViewSize::Medium);
    m_doc.SetPicInfo(Id('b'), {.audioFile = "/b.wav", .name = "b"});
    m_doc.Selection().SelectAll();

    Click(Part(Sound, 0));
    Click(Part(Sound, 1));
    Drag({Part(Open, 0), Part(Properties, 0)});
    Drag({Part(Open, 0), Picture(2), Part(Open, 0)});
    Click(Part(Properties, 1));
    Click(Part(StoredInAlbum, 2));
    EXPECT_EQ(Asked(), "sound abc;open a;properties b;");

    const auto soundButton = [&] { return m_view->grab(m_view->Geometry().GetPartRect(Sound, 1)).toImage(); };
    const QImage silent = soundButton();
    m_view->SetPlayingPicture(Id('b'));
    EXPECT_NE(soundButton(), silent);
    Send(QHelpEvent(QEvent::ToolTip, Part(Open, 0), {}));
    EXPECT_EQ(QToolTip::text(), "Open Picture");

    // The next picture moves under the pointer, but it was not that one's button that was pressed.
    QTest::mousePress(m_view.get(), Qt::LeftButton, {}, Part(Open, 0));
    m_doc.RemovePictures(Ids("a"), Disposal::Delete);
    QTest::mouseRelease(m_view.get(), Qt::LeftButton, {}, Part(Open, 0));
    EXPECT_EQ(Asked(), "");
}

TEST_F(Views, PreparesThisPageAndTheNextOnlyWhileShown)
{
    LoadWith("abcdefghijklmnopqrstuvwx");
    const auto requested = [&] {
        QStringList picIds = m_doc.Pictures().Ids();
        picIds.removeIf([&](const QString& picId) { return !m_doc.Cache().IsRequested(picId); });
        return Names(picIds);
    };
    CAlbumView hidden(m_doc);
    hidden.NextPage();
    EXPECT_EQ(requested(), "");

    Show(ViewSize::Medium);
    EXPECT_EQ(requested(), "abcdefgh");
    m_view->EnsureVisible(13);
    m_view->grab();
    EXPECT_EQ(requested(), "mnopqrst");
    EXPECT_EQ(m_doc.Cache().GetCount(), 0);
    EXPECT_TRUE(WaitUntil([&] { return IsRed(Picture(3)); }));
    EXPECT_FALSE(IsRed(Picture(3) + QPoint(40, 0))) << "a small picture is not enlarged";
}

TEST_F(Views, LargeKeepsItsPixelsUntilNewOnesArrive)
{
    const QString picId = m_library.AddStoredPicture(m_albumId, "a", {1400, 1000});
    Load(m_albumId);
    Show(ViewSize::Large);
    const auto box = [&] { return m_view->Geometry().GetPictureRect(0); };
    const auto isSharp = [&] {
        const auto cached = m_doc.Cache().Lookup(picId);
        return cached && !cached->provisional &&
               m_view->ShownPixels(picId).height() == box().height() * m_view->devicePixelRatio();
    };
    ASSERT_TRUE(WaitUntil(isSharp));

    m_view->resize(800, 560);
    EXPECT_TRUE(IsRed(box().topLeft() + QPoint(20, 20)));
    ASSERT_TRUE(WaitUntil(isSharp));

    ASSERT_TRUE(CKVPicSet(m_doc.Database())
                    .WritePrepared(picId, BlobKind::Picture, JpegPicture({1400, 1000}, Qt::blue)));
    m_doc.RefreshPicture(picId);
    EXPECT_TRUE(IsRed(box().center()));
    EXPECT_TRUE(WaitUntil([&] { return IsBlue(box().center()); }));

    const int height = box().height();
    SaveViewFields(ViewSize::Large, {.ids = {DataFieldId::Name}});
    emit m_doc.ShownFieldsChanged();
    EXPECT_GT(box().height(), height);
    EXPECT_TRUE(WaitUntil(isSharp));
}

TEST_F(Views, ARecordThatALockKeepsIsReadLaterWithoutAMessage)
{
    m_library.Database().Execute("PRAGMA journal_mode = DELETE"); // readers wait for a writer
    LoadWith("ab");
    const QStringList ids = Ids("ab");
    Show(ViewSize::Small);
    const auto shownName = [&](int index) { return m_view->ShownInfo(ids[index]).value_or(CPicInfo()).name; };
    ASSERT_EQ(shownName(0), "a");
    m_library.Sql("update KV_PICINFO set NAME = 'renamed' where PICID = '" + ids[0] + "'");

    LockHolder other(m_library.Path());
    m_doc.RefreshPicture(ids[0]);
    EXPECT_EQ(shownName(0), "a") << "what was drawn stays";
    QTest::qWait(600); // several tries meet the lock
    EXPECT_EQ(TakeMessages(), "");

    other.Release();
    EXPECT_TRUE(WaitUntil([&] { return shownName(0) == "renamed"; }));
    EXPECT_EQ(shownName(1), "b");
}

TEST_F(Views, APictureThatALockKeepsIsDecodedOnceTheLockIsGone)
{
    m_library.Database().Execute("PRAGMA journal_mode = DELETE"); // readers wait for a writer
    LoadWith("ab");
    const QStringList ids = Ids("ab");
    LockHolder other(m_library.Path());
    Show(ViewSize::Small);
    QTest::qWait(600); // several tries meet the lock
    for (const QString& picId : ids) {
        const auto cached = m_doc.Cache().Lookup(picId);
        EXPECT_TRUE(!cached || cached->error == PicLoadError::None) << "no picture is taken for missing";
    }
    EXPECT_EQ(TakeMessages(), "");

    other.Release();
    EXPECT_TRUE(WaitUntil([&] {
        return std::ranges::all_of(
            ids, [&](const QString& picId) { return !m_view->ShownPixels(picId).isNull(); });
    }));
}

TEST_F(Views, AnimationStartsOnTheOldPageAndEndsOnTheNew)
{
    m_library.AddStoredPicture(m_albumId, "a", {64, 48}, Qt::red);
    m_library.AddStoredPicture(m_albumId, "b", {64, 48}, Qt::blue);
    Load(m_albumId);
    Profile().WriteInt("Settings", "ScrollAnimation", 1);
    Show(ViewSize::Large);
    ASSERT_TRUE(WaitUntil([&] { return IsRed(Picture(0)); }));

    m_view->NextPage();
    EXPECT_TRUE(m_view->IsTurningPage());
    EXPECT_EQ(m_view->StatusText(), "Picture 2 of 2");
    EXPECT_TRUE(IsRed(Picture(0)));
    EXPECT_TRUE(WaitUntil([&] { return !m_view->IsTurningPage() && IsBlue(Picture(0)); }));

    m_doc.Present(Ids("a"));
    EXPECT_FALSE(m_view->IsTurningPage());
}

TEST_F(Views, GoToFindsPagesNumbersAndNames)
{
    for (const char* name : {"Beach", "Hill", "Étang", "Old beach", "Town", "Lake"})
        m_library.AddStoredPicture(m_albumId, name);
    Load(m_albumId);
    Show(ViewSize::Medium);
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"pageNumber", "2", "Town"},
        {"pageNumber", "-3", "Beach"},
        {"pageNumber", "99999999999999999999", "Lake"},
        {"pictureNumber", " 2nd", "Hill"},
        {"pictureNumber", "7", "Lake"},
        {"pictureName", "  BEACH", "Beach"},
        {"pictureName", "beach", "Old beach"},
        {"pictureName", "éta", "Étang"},
        {"pictureName", "%", "Étang"}};
    for (const auto& [kind, text, found] : cases) {
        ExpectDialog([kind = kind, text = text](QDialog& dialog) {
            Child<QRadioButton>(dialog, kind).click();
            Child<QLineEdit>(dialog, "target").setText(text);
            Press(dialog);
        });
        m_view->GoTo();
        EXPECT_EQ(Selected(), found) << text;
        EXPECT_FALSE(m_view->GetCellRect(m_doc.Selection().GetCurrent()).isNull());
    }
}

TEST_F(Views, ShrinksItsWindowToOneRow)
{
    QMainWindow frame;
    frame.menuBar()->addMenu("Album");
    frame.showMaximized();
    QApplication::processEvents();
    auto* view = new CThumbView(m_doc);
    frame.setCentralWidget(view);
    view->ShrinkFrame(40);

    EXPECT_TRUE(WaitUntil([&] { return view->height() == 169; }));
    EXPECT_FALSE(frame.isMaximized());
    EXPECT_EQ(frame.frameGeometry().topRight(), QPoint(frame.screen()->availableGeometry().right(), 40));
}

} // namespace
} // namespace tessaly

#include "shared/dialogs/picture/choose_color_dialog.h"
#include "shared/dialogs/picture/pic_preview_ctrl.h"
#include "tests/kit/kit.h"
#include "tests/kit/pictures/pictures.h"

#include <QScrollBar>
#include <QToolButton>

#include <condition_variable>
#include <mutex>

namespace tessaly {
namespace {

using namespace testkit;
using testing::ElementsAre;

void Click(CPicButton& pane, QPoint point)
{
    QTest::mouseClick(pane.viewport(), Qt::LeftButton, {}, point);
}

/// A dialog with one pane of 300 x 300 pixels over a picture of 400 x 300.
class Preview : public testing::Test, public CPicDialog {
protected:
    Preview()
    {
        m_pane.setFrameShape(QFrame::NoFrame);
        m_pane.resize(300, 300);
        show();
    }

    const CPicture* GetPicture(const CPicButton&) const override { return &m_picture; }
    void OnPictureClicked(CPicButton&, QPoint point) override { m_clicked.push_back(point); }
    void OnPointPicked(CPicButton&, QPoint point) override { m_picked.push_back(point); }

    void ScrollAt(int zoom)
    {
        m_pane.SetZoom(Zoom(zoom));
        m_pane.SetScrolling(true);
        QCoreApplication::processEvents();
    }

    void Drag(QPoint from, QPoint to)
    {
        QTest::mousePress(m_pane.viewport(), Qt::LeftButton, {}, from);
        QTest::mouseMove(m_pane.viewport(), to);
        QTest::mouseRelease(m_pane.viewport(), Qt::LeftButton, {}, to);
    }

    QColor Shown(QPoint point) { return m_pane.viewport()->grab().toImage().pixelColor(point); }

    CPicture m_picture{PhotoBitmap({400, 300})};
    CPicPreviewCtrl m_pane{this};
    std::vector<QPoint> m_clicked;
    std::vector<QPoint> m_picked;
};

TEST_F(Preview, CentresASmallPictureAndKeepsTheMiddleWhileZooming)
{
    ScrollAt(-2);
    EXPECT_FALSE(m_pane.CanScroll(Qt::Horizontal));
    EXPECT_EQ(m_pane.ScrollPosition(), QPoint(-50, -75));

    ScrollAt(1);
    EXPECT_TRUE(m_pane.CanScroll(Qt::Vertical)) << "the other bar takes room";

    ScrollAt(16);
    const QPoint middle = m_pane.viewport()->rect().center();
    EXPECT_TRUE(ColorsMatch(Shown(middle + QPoint(3, 3)), m_picture.GetBitmap()->Pixel({200, 150})));
    EXPECT_TRUE(ColorsMatch(Shown(middle - QPoint(3, 3)), m_picture.GetBitmap()->Pixel({199, 149})));
}

TEST_F(Preview, AReducedViewFollowsChangesOfThePicture)
{
    ScrollAt(-2);
    for (const QColor color : {Qt::red, Qt::green}) {
        m_picture = CPicture(SolidBitmap({400, 300}, color));
        m_pane.Redraw();
        EXPECT_EQ(Shown({150, 150}), color);
    }
}

TEST_F(Preview, ScrollsByTheBarsAndByHand)
{
    ScrollAt(2);
    QPoint reported;
    connect(&m_pane, &CPicPreviewCtrl::Scrolled, [&](QPoint position) { reported = position; });
    const QSize client = m_pane.viewport()->size();

    m_pane.horizontalScrollBar()->triggerAction(QScrollBar::SliderSingleStepAdd);
    m_pane.verticalScrollBar()->triggerAction(QScrollBar::SliderPageStepAdd);
    EXPECT_EQ(reported, QPoint(client.width() / 10, 9 * client.height() / 10));
    m_pane.verticalScrollBar()->triggerAction(QScrollBar::SliderPageStepAdd);
    EXPECT_EQ(reported.y(), 600 - client.height());

    m_pane.SetScrollPosition({100, 100});
    m_pane.EnablePanning(true);
    Drag({50, 50}, {80, 10});
    EXPECT_EQ(reported, QPoint(70, 140));
}

TEST_F(Preview, SelectsInPictureCoordinates)
{
    ScrollAt(-2);
    m_pane.EnableSelection(true);
    Drag({150, 175}, {100, 0});
    EXPECT_EQ(m_pane.GetSelection(), QRect(100, 0, 100, 200));

    Drag({200, 200}, {200, 210});
    EXPECT_EQ(m_pane.GetSelection(), QRect(100, 0, 100, 200)) << "an empty rubber band";

    Drag({125, 125}, {290, 135});
    EXPECT_EQ(m_pane.GetSelection(), QRect(300, 20, 100, 200));
}

TEST_F(Preview, TellsTheDialogOfClicksAndOfTheMarker)
{
    Click(m_pane, {5, 6});
    m_pane.SetMarker({10, 10, 40, 20});
    Drag({20, 20}, {120, 70});
    Click(m_pane, {295, 100});

    EXPECT_THAT(m_clicked, ElementsAre(QPoint(5, 6)));
    EXPECT_THAT(m_picked, ElementsAre(QPoint(130, 70), QPoint(295, 100)));
    EXPECT_EQ(m_pane.GetMarker(), QRect(260, 90, 40, 20));
    EXPECT_EQ(Shown({261, 100}), QColor(Qt::blue));

    m_pane.SetSelection({0, 0, 9, 9});
    m_pane.EnableSelection(true);
    EXPECT_TRUE(m_pane.GetMarker().isEmpty());
}

TEST_F(Preview, PicksAndTracesThroughTheRoundMarker)
{
    ScrollAt(4);
    m_pane.SetScrollPosition({40, 80});
    m_pane.SetRoundMarker({20, 30, 20, 20});
    EXPECT_TRUE(ColorsMatch(Shown({36, 80}), Qt::blue, 30));
    EXPECT_FALSE(ColorsMatch(Shown({39, 80}), Qt::blue, 30)) << "the marked place stays in sight";
    EXPECT_FALSE(ColorsMatch(Shown({36, 40}), Qt::blue, 30));

    std::vector<QPoint> points;
    for (const auto signal : {&CPicPreviewCtrl::PointPicked, &CPicPreviewCtrl::PointTraced})
        connect(&m_pane, signal, [&](QPoint point) { points.push_back(point); });
    m_pane.EnablePicking(true);
    Drag({80, 80}, {90, 90});
    m_pane.EnablePicking(false);
    m_pane.EnableTracing(true);
    Drag({4, 4}, {8, 8});
    EXPECT_THAT(points, ElementsAre(QPoint(30, 40), QPoint(11, 21), QPoint(12, 22)));
}

// Choosing another file stops a long decoding of the one before.
TEST(PicturePane, TellsTheLoadingOfAPictureNoLongerWantedToStop)
{
    CPicButton pane;
    pane.resize(200, 200);
    pane.show();
    std::atomic<bool> started = false;
    std::atomic<bool> stopped = false;
    pane.LoadPicture([&](const imaging::DecodeOptions& options) {
        started = true;
        std::mutex mutex;
        std::condition_variable_any told;
        std::unique_lock lock(mutex);
        told.wait_for(lock, options.stop, std::chrono::seconds(30), [] { return false; });
        stopped = options.stop.stop_requested();
        return CPicture();
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return started.load(); }));
    pane.LoadPicture([](const imaging::DecodeOptions&) { return CPicture(PhotoBitmap({40, 30})); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pane.IsLoading(); }, 60'000));
    EXPECT_TRUE(stopped);
    EXPECT_FALSE(pane.Picture().IsEmpty());
}

TEST(ChooseColor, TakesOnlyClicksOnThePictureAndShowsTheirEffect)
{
    transparency::CDlgCrop dialog{CPicture(SolidBitmap({20, 20}, Qt::red))};
    dialog.show();
    auto& pane = Child<CPicPreviewCtrl>(dialog, "preview");
    const QPoint corner = -pane.ScrollPosition();
    const auto shown = [&] { return pane.viewport()->grab().toImage().pixelColor(corner); };

    Click(pane, corner + QPoint(20, 5));
    EXPECT_FALSE(dialog.GetResult());
    EXPECT_EQ(shown(), QColor(Qt::red));

    Click(pane, corner + QPoint(19, 5));
    EXPECT_EQ(dialog.GetResult(), QPoint(19, 5));
    EXPECT_EQ(shown(), pane.palette().color(QPalette::Button));
}

TEST(ChooseColor, ZoomsBetweenItsLimits)
{
    transparency::CDlgCrop dialog{CPicture(SolidBitmap({20, 20}, Qt::red))};
    const auto press = [&](const char* name, int times) {
        for (int i = 0; i < times; ++i)
            Child<QToolButton>(dialog, name).click();
        return Child<QLabel>(dialog, "scale").text();
    };
    EXPECT_EQ(press("zoomOut", 1), "Scale is 1:2");
    EXPECT_EQ(press("zoomIn", 1), "Scale is 1:1");
    EXPECT_EQ(press("zoomIn", 15), "Scale is 16:1");
    EXPECT_FALSE(Child<QToolButton>(dialog, "zoomIn").isEnabled());
    EXPECT_EQ(press("zoomOut", 30), "Scale is 1:16");
    EXPECT_FALSE(Child<QToolButton>(dialog, "zoomOut").isEnabled());
    EXPECT_EQ(Child<CPicPreviewCtrl>(dialog, "preview").GetZoom().Value(), -16);
}

} // namespace
} // namespace tessaly

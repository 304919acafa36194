#include "resources/menus/retouch.h"
#include "retouch/app/features/features.h"
#include "retouch/view/full_screen.h"
#include "retouch/view/pic_view.h"

namespace tessaly {
namespace {

void BindZoomStep(CMainFrame& frame, CommandId id, Zoom (Zoom::*step)() const)
{
    CPicView& view = frame.View();
    const auto next = [&view, step] { return (view.GetZoom().*step)(); };
    frame.Commands().Bind(
        id, [&view, next] { view.ZoomTo(next()); },
        [&frame, &view, next] { return frame.Document().HasPicture() && next() != view.GetZoom(); });
}

} // namespace

void BindViewCommands(CMainFrame& frame)
{
    namespace menu = menus::retouch;
    CPicView& view = frame.View();

    BindZoomStep(frame, menu::ZoomIn, &Zoom::In);
    BindZoomStep(frame, menu::ZoomOut, &Zoom::Out);
    BindPictureCommand(frame, menu::ActualSize, [&] { view.ZoomTo({}); });
    BindPictureCommand(frame, menu::SizeWindowToFit, [&] { frame.SizeToFit(); });
    BindPictureCommand(frame, menu::FullScreen, [&] { ShowFullScreen(frame.Document().Picture(), frame); });

    view.setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(&view, &QWidget::customContextMenuRequested, &frame, [&](QPoint point) {
        frame.Commands().Menu(menu::ContextMenu)->popup(view.viewport()->mapToGlobal(point));
    });
}

} // namespace tessaly

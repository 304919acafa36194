#include "retouch/app/features/features.h"

namespace tessaly {

void BindFeatures(CMainFrame& frame)
{
    BindEditCommands(frame);
    BindEffectCommands(frame);
    BindFileCommands(frame);
    BindHelpMenu(frame);
    BindImageCommands(frame);
    BindPlugIns(frame);
    BindPrinting(frame);
    BindViewCommands(frame);
}

void BindPictureCommand(CMainFrame& frame, CommandId id, std::function<void()> run)
{
    frame.Commands().Bind(id, std::move(run), [&frame] { return frame.Document().HasPicture(); });
}

void BindEdit(CMainFrame& frame, CommandId id, StringId name, const PictureOperation& operation,
              SaveDepth depth)
{
    BindPictureCommand(frame, id, [=, &frame] { frame.Document().Edit(name, operation, depth); });
}

} // namespace tessaly

#include "printing/commands/print_commands.h"
#include "printing/output/print_setup.h"
#include "resources/menus/common.h"
#include "resources/menus/retouch.h"
#include "retouch/app/features/features.h"

namespace tessaly {

void BindPrinting(CMainFrame& frame)
{
    const auto bind = [&](CommandId id, PrintCommand command) {
        BindPictureCommand(frame, id, [&frame, command] {
            PrintPicture(command, frame.Document().Picture(), frame.Document().Info().name, &frame);
        });
    };
    bind(menus::retouch::Print, PrintCommand::Print);
    bind(menus::common::PrintPreview, PrintCommand::Preview);
    frame.Commands().Bind(menus::common::PrintSetup, [&] { OnFilePrintSetup(&frame); });
}

} // namespace tessaly

#include "player/viewer/save_chooser.h"

#include "player/viewer/chooser_filter.h"
#include "player/viewer/files.h"
#include "player/viewer/message_box.h"

#include <FL/Fl_Native_File_Chooser.H>

#include <sys/stat.h>

namespace tessaly::viewer {
namespace {

constexpr const char* kReplaceQuestion = " already exists.\nDo you want to replace it?";

// Asked about the name that is really written: the chooser's own question would be about the name typed,
// before its ending is added, and in other words than the suite's.
bool MayWrite(const std::string& title, const std::string& path)
{
    struct stat existing {};
    if (::stat(path.c_str(), &existing) != 0)
        return true;
    return ShowMessage(MessageKind::Question, title, FileName(path) + kReplaceQuestion);
}

std::string FolderOf(const std::string& path)
{
    return path.substr(0, path.size() - FileName(path).size());
}

} // namespace

std::optional<std::string> AskSavePath(const SaveRequest& request)
{
    const std::string filter = ChooserFilter(request.filter);
    std::string folder = FolderOf(request.suggested);
    std::string name = FileName(request.suggested);
    for (;;) {
        Fl_Native_File_Chooser chooser(Fl_Native_File_Chooser::BROWSE_SAVE_FILE);
        chooser.title(request.title.c_str());
        chooser.filter(filter.c_str());
        chooser.directory(folder.c_str());
        chooser.preset_file(name.c_str());
        if (chooser.show() != 0 || !chooser.filename())
            return std::nullopt;
        std::string target = request.written(chooser.filename());
        if (MayWrite(request.title, target))
            return target;
        folder = FolderOf(target);
        name = FileName(target);
    }
}

} // namespace tessaly::viewer

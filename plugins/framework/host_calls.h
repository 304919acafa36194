#pragma once

#include "shared/plugin_api/album.h"
#include "shared/support/interface_errors.h"

namespace tessaly {

/// Passes on the outcome of a call on one of the host's objects. After a failure, what the object has to say
/// is queued.
template <typename Interface>
Result Reported(const Interface& object, Result result)
{
    if (Failed(result))
        ReportComError(object, Interface::kId);
    return result;
}

template <typename Interface, typename Value>
Answer<Value> Reported(const Interface& object, Answer<Value> answer)
{
    Reported(object, answer.result);
    return answer;
}

enum class PictureScope { All, Selected };

/// In the album's order. A failure queues the host's message.
Answer<std::vector<PIAlbumItemPtr>> ListItems(IPlugInAlbum& album, PictureScope scope = PictureScope::All);

/// Nothing when the host can't tell.
std::optional<int> CountSelectedItems(IPlugInAlbum& album);

/// The host's chooser of data fields, from a dialog of the plug-in's. Nothing for Cancel, or after a failure,
/// which is shown at once.
std::optional<std::vector<PIField>> AskFields(IPlugInAlbum& album, const std::vector<PIField>& fields,
                                              int capacity);

} // namespace tessaly

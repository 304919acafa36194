#include "album/plugin_host/run_sites.h"

#include "album/plugin_host/album_item.h"
#include "album/plugin_host/plugin_album.h"
#include "platform/modules/error_info.h"
#include "resources/strings/album.h"
#include "shared/plugin/pi_picture.h"
#include "shared/plugin/run_plugin.h"
#include "shared/support/resource_library.h"

#include <algorithm>
#include <functional>

namespace tessaly {
namespace {

bool SaysReadOnly(const CMessageRecord& record)
{
    return record.id == ids::AlbumIsReadOnly ||
           (record.id == StringId::None && record.text == LoadString(ids::AlbumIsReadOnly));
}

/// The gate of every run. A plug-in may pass over the album's refusal of a change, lose the refusal's error
/// information to a later call, or keep its failures to itself in a queued run: a refusal that the run's
/// messages do not tell is told all the same, once.
Result TellingReadOnlyRefusal(const CPlugInAlbum& host, const std::function<Result()>& run)
{
    MessageRecords told;
    Result result = S_OK;
    {
        MessageCapture capture;
        result = run();
        told = capture.Take();
    }
    if (host.RefusedAsReadOnly() && std::ranges::none_of(told, SaysReadOnly))
        told.push_back(NewMessage(ids::AlbumIsReadOnly, {}, Severity::Warning));
    PostMessageRecords(std::move(told));
    return result;
}

} // namespace

Result RunAlbumPlugIn(CAlbumDoc& doc, QWidget* window, const QString& classId)
{
    const CAlbumDoc::BusyScope busy(doc);
    if (!busy)
        return E_ALBUM_BUSY;
    CPlugInAlbum host(doc, window);
    return TellingReadOnlyRefusal(host, [&] {
        return RunPlugIn<IAlbumPlugIn>(classId, [&](IAlbumPlugIn& plugIn) { return plugIn.Run(host); });
    });
}

Result RunPicturePlugIn(CAlbumDoc& doc, QWidget* window, const QString& classId, const QString& picId)
{
    const CAlbumDoc::BusyScope busy(doc);
    if (!busy)
        return E_ALBUM_BUSY;
    CPlugInAlbum host(doc, window, picId);
    return TellingReadOnlyRefusal(host, [&] {
        return RunPlugIn<IPicturePlugIn>(classId, [&](IPicturePlugIn& plugIn) {
            const auto record = PrepareEdit(doc, picId);
            if (!record)
                return E_FAIL;
            CPIPicture picture(record->picture);
            if (const Result result = plugIn.Run(picture, host); result != S_OK)
                return result;
            modules::ClearErrorInfo(); // a failure from here on is not the plug-in's
            return StorePlugInEdit(doc, *record, picture.Picture());
        });
    });
}

Result RunPictureSourcePlugIn(CAlbumDoc& doc, QWidget* window, const QString& classId)
{
    const CAlbumDoc::BusyScope busy(doc);
    if (!busy)
        return E_ALBUM_BUSY;
    CPlugInAlbum host(doc, window);
    return TellingReadOnlyRefusal(host, [&] {
        return RunPlugIn<IPictureSourcePlugIn>(classId, [&](IPictureSourcePlugIn& plugIn) {
            const auto configured = plugIn.Configure(host, window, {.albumName = doc.Album().name});
            return configured ? plugIn.Execute(host, configured.value.parameters) : configured.result;
        });
    });
}

Result RunQueuedPlugIn(CAlbumDoc& doc, QWidget* window, const QString& classId, const QVariantMap& parameters)
{
    const CAlbumDoc::BusyScope busy(doc);
    if (!busy)
        return E_ALBUM_BUSY;
    CPlugInAlbum host(doc, window);
    return TellingReadOnlyRefusal(host, [&] {
        return RunPlugIn<IPictureSourcePlugIn>(
            classId, [&](IPictureSourcePlugIn& plugIn) { return plugIn.Execute(host, parameters); },
            ReportFailure::OnlyReadOnly);
    });
}

} // namespace tessaly

#include "album/plugin_host/run_sites.h"

#include "album/plugin_host/album_item.h"
#include "album/plugin_host/plugin_album.h"
#include "platform/modules/error_info.h"
#include "resources/strings/album.h"
#include "shared/plugin/pi_picture.h"
#include "shared/plugin/run_plugin.h"

namespace tessaly {
namespace {

/// A plug-in may pass over the album's refusal of a change, and a queued run keeps its own failures to
/// itself: the refusal is told all the same, once. A failed run from a menu has told what the plug-in had to
/// say.
Result TellReadOnlyRefusal(const CPlugInAlbum& host, ReportFailure report, Result result)
{
    const bool toldAlready =
        result == E_ALBUM_READONLY || (report == ReportFailure::Always && Failed(result));
    if (host.RefusedAsReadOnly() && !toldAlready)
        ReportMessage(ids::AlbumIsReadOnly);
    return result;
}

} // namespace

Result RunAlbumPlugIn(CAlbumDoc& doc, QWidget* window, const QString& classId)
{
    const CAlbumDoc::BusyScope busy(doc);
    if (!busy)
        return E_ALBUM_BUSY;
    CPlugInAlbum host(doc, window);
    return TellReadOnlyRefusal(
        host, ReportFailure::Always,
        RunPlugIn<IAlbumPlugIn>(classId, [&](IAlbumPlugIn& plugIn) { return plugIn.Run(host); }));
}

Result RunPicturePlugIn(CAlbumDoc& doc, QWidget* window, const QString& classId, const QString& picId)
{
    const CAlbumDoc::BusyScope busy(doc);
    if (!busy)
        return E_ALBUM_BUSY;
    CPlugInAlbum host(doc, window, picId);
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
}

Result RunPictureSourcePlugIn(CAlbumDoc& doc, QWidget* window, const QString& classId)
{
    const CAlbumDoc::BusyScope busy(doc);
    if (!busy)
        return E_ALBUM_BUSY;
    CPlugInAlbum host(doc, window);
    return TellReadOnlyRefusal(
        host, ReportFailure::Always,
        RunPlugIn<IPictureSourcePlugIn>(classId, [&](IPictureSourcePlugIn& plugIn) {
            const auto configured = plugIn.Configure(host, window, {.albumName = doc.Album().name});
            return configured ? plugIn.Execute(host, configured.value.parameters) : configured.result;
        }));
}

Result RunQueuedPlugIn(CAlbumDoc& doc, QWidget* window, const QString& classId, const QVariantMap& parameters)
{
    const CAlbumDoc::BusyScope busy(doc);
    if (!busy)
        return E_ALBUM_BUSY;
    CPlugInAlbum host(doc, window);
    constexpr ReportFailure report = ReportFailure::OnlyReadOnly;
    return TellReadOnlyRefusal(
        host, report,
        RunPlugIn<IPictureSourcePlugIn>(
            classId, [&](IPictureSourcePlugIn& plugIn) { return plugIn.Execute(host, parameters); }, report));
}

} // namespace tessaly

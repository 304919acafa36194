#include "album/plugin_host/run_sites.h"

#include "album/plugin_host/album_item.h"
#include "album/plugin_host/plugin_album.h"
#include "platform/modules/error_info.h"
#include "shared/plugin/pi_picture.h"
#include "shared/plugin/run_plugin.h"

namespace tessaly {

Result RunAlbumPlugIn(CAlbumDoc& doc, QWidget* window, const QString& classId)
{
    const CAlbumDoc::BusyScope busy(doc);
    if (!busy)
        return E_ALBUM_BUSY;
    CPlugInAlbum host(doc, window);
    return RunPlugIn<IAlbumPlugIn>(classId, [&](IAlbumPlugIn& plugIn) { return plugIn.Run(host); });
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
    return RunPlugIn<IPictureSourcePlugIn>(classId, [&](IPictureSourcePlugIn& plugIn) {
        const auto configured = plugIn.Configure(host, window, {.albumName = doc.Album().name});
        return configured ? plugIn.Execute(host, configured.value.parameters) : configured.result;
    });
}

Result RunQueuedPlugIn(CAlbumDoc& doc, QWidget* window, const QString& classId, const QVariantMap& parameters)
{
    const CAlbumDoc::BusyScope busy(doc);
    if (!busy)
        return E_ALBUM_BUSY;
    CPlugInAlbum host(doc, window);
    return RunPlugIn<IPictureSourcePlugIn>(
        classId, [&](IPictureSourcePlugIn& plugIn) { return plugIn.Execute(host, parameters); },
        ReportFailure::OnlyReadOnly);
}

} // namespace tessaly

#include "album/devices/scanning.h"

#include "platform/scanner/scanner.h"
#include "resources/strings/devices.h"
#include "shared/support/background_work.h"
#include "shared/support/messages.h"
#include "shared/support/profile.h"

#include <QScopeGuard>

namespace tessaly {
namespace {

constexpr char kSection[] = "LoadFromTwain";
constexpr char kStoreInDatabaseName[] = "StoreInDB";
constexpr char kStoreThumbnailsName[] = "StoreThumbs";

constexpr std::chrono::milliseconds kStopCheckInterval{100};

/// As the bytes of a file, in the form that suits it; empty when there is no further page.
bool ScanPage(scanner::Acquisition& acquisition, const std::stop_token& stop, CPicture& page)
{
    const QImage pixels = acquisition.NextPage(stop);
    page = pixels.isNull() ? CPicture() : CPicture(imaging::Bitmap::FromImage(pixels));
    return page.IsEmpty() || page.PrepareForStorage();
}

Result ScanPages(DeviceTransfer& transfer, const QString& source)
{
    if (const Result folder = transfer.PrepareFolder(); Failed(folder))
        return folder;

    std::stop_source stop;
    const auto followStopButton = [&] {
        if (transfer.Progress().IsCancelled())
            stop.request_stop();
    };
    QTimer stopCheck;
    stopCheck.callOnTimeout(followStopButton);
    stopCheck.start(kStopCheckInterval);

    std::optional<scanner::Acquisition> acquisition;
    const auto closeDevice = qScopeGuard([&] {
        RunInBackground([&] {
            acquisition.reset();
            return true;
        });
    });
    CPicture page;
    const auto scan = [&] {
        try {
            if (!acquisition)
                acquisition.emplace(source);
        } catch (const scanner::DeviceNotFound& missing) {
            ReportMessageString(ids::DeviceNotFound, missing.Source());
            return false;
        }
        return ScanPage(*acquisition, stop.get_token(), page);
    };
    for (;;) {
        followStopButton();
        if (!RunInBackground(scan)) {
            ReportMessage(ids::ScannerFailed);
            return E_FAIL;
        }
        if (page.IsEmpty())
            return stop.stop_requested() ? E_CANCELLED : S_OK;
        const QDateTime now = QDateTime::currentDateTime();
        if (!transfer.Add(page, {.dateCreated = now,
                                 .dateModified = now,
                                 .source = source,
                                 .sourceType = SourceType::Scanner}))
            return E_FAIL;
    }
}

} // namespace

Result AcquireFromTwain(CAlbumDoc& doc, const CPicLoadOptions& options)
{
    return DeviceTransfer::Run(doc, options, ids::LoadingFromDevice, CountReport::Always,
                               [&](DeviceTransfer& transfer) { return ScanPages(transfer, options.source); });
}

void OnTwainCommand(CAlbumDoc& doc, const QString& source, QWidget* parent)
{
    const SettingsFile profile = Profile();
    CPicLoadOptions options{.keepAsFiles = profile.GetInt(kSection, kStoreInDatabaseName, 0) <= 0,
                            .storeThumbnails = profile.GetBool(kSection, kStoreThumbnailsName, true),
                            .source = source};
    if (!AskLoadOptions(doc, options, parent))
        return;
    AcquireFromTwain(doc, options);
    profile.WriteInt(kSection, kStoreInDatabaseName, !options.keepAsFiles);
    profile.WriteInt(kSection, kStoreThumbnailsName, options.storeThumbnails);
}

} // namespace tessaly

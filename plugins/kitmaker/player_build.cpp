#include "plugins/kitmaker/player_build.h"

#include "player/package/web_address.h"
#include "plugins/framework/host_calls.h"
#include "plugins/framework/ordered_jobs.h"
#include "plugins/kitmaker/player_pictures.h"
#include "plugins/kitmaker/strings.h"
#include "shared/support/resource_library.h"

#include "platform/base/regular_file.h"

#include <algorithm>

namespace tessaly {
namespace {

using player::AppendResult;

std::span<const std::byte> Bytes(QByteArrayView bytes)
{
    return std::as_bytes(std::span(bytes.data(), static_cast<std::size_t>(bytes.size())));
}

/// Music that can't be read leaves its block empty, without a word.
std::vector<std::byte> ReadMusic(const QString& path)
{
    const QByteArray bytes = ReadRegularFile(path).value_or(QByteArray());
    const auto view = Bytes(bytes);
    return {view.begin(), view.end()};
}

std::vector<PIField> ChosenFields(const KitSettings& settings)
{
    return settings.includeDataFields ? settings.fields : std::vector<PIField>();
}

player::PackageHeader HeaderOf(const KitSettings& settings)
{
    const std::vector<PIField> fields = ChosenFields(settings);
    const auto nameField = std::ranges::find(fields, PIField::Name);
    // The box is recorded whenever it was chosen, also for a player of thumbnails only.
    const bool restricted = settings.restrictPictureSizes;
    return {.showNames = settings.showNamesInTitleBar,
            .soundsPresent = settings.includeSounds,
            .picturesIncluded = settings.includePictures,
            .maxWidth = restricted ? settings.maxPictureWidth : 0,
            .maxHeight = restricted ? settings.maxPictureHeight : 0,
            .thumbnailsIncluded = settings.includeThumbnails,
            .thumbnailBox = settings.thumbnailBox,
            .delayMs = settings.delayMs,
            .fieldZeroIndex =
                nameField == fields.end() ? -1 : static_cast<std::int32_t>(nameField - fields.begin()),
            .midiIncluded = settings.includeMidi,
            .linkButton = settings.addInternetLink};
}

/// Everything that follows the records; the field names come first, because the writer needs them before
/// any record. Nothing after the failure message.
std::optional<player::PackageTail> MakeTail(const KitSettings& settings, IPlugInAlbum& album)
{
    player::PackageTail tail{.header = HeaderOf(settings)};
    for (const PIField field : ChosenFields(settings)) {
        const auto name = Reported(album, album.GetFieldName(field));
        if (!name) {
            ReportMessage(plugin_ids::FailedToGetFieldName);
            return std::nullopt;
        }
        tail.fieldNames.push_back(name.value.toStdString());
    }
    if (settings.includeMidi)
        tail.midi = ReadMusic(settings.midiPath);
    if (settings.addInternetLink)
        tail.link =
            player::WebAddress(settings.internetLink.toStdString()); // one stored long ago may lack a scheme
    return tail;
}

player::WriterLimits LimitsOf(const KitSettings& settings)
{
    constexpr std::int64_t kBytesPerKB = 1024;
    player::WriterLimits limits;
    if (settings.limitPlayerSize)
        limits.sizeLimit = settings.limitedPlayerSizeKB * kBytesPerKB;
    return limits;
}

enum class Walk { Going, LimitReached, Failed, Cancelled };

/// Pictures are prepared on all cores, and stored here in the album's order.
class PlayerBuilder {
public:
    PlayerBuilder(const KitSettings& settings, IPlugInAlbum& album, const QString& target,
                  player::PackageTail tail)
        : m_settings(settings), m_album(album), m_target(target),
          m_writer(target.toStdString(), std::move(tail), LimitsOf(settings))
    {
    }

    bool Cancelled() const { return m_walk == Walk::Cancelled; }

    std::optional<BuiltPlayer> Build(QByteArrayView program)
    {
        if (!m_writer.Start(Bytes(program))) {
            ReportMessage(plugin_ids::CouldNotOpenTempFile);
            return std::nullopt;
        }
        const auto items =
            ListItems(m_album, m_settings.useSelectedPictures ? PictureScope::Selected : PictureScope::All);
        if (!items)
            return std::nullopt;
        Run(items.value);
        return Outcome(static_cast<int>(items.value.size()), program.size());
    }

private:
    void Run(const std::vector<PIAlbumItemPtr>& items)
    {
        m_progress.Create(m_album.GetParentWindow());
        m_progress.SetStatus(FormatString(plugin_ids::CreatingPlayer, {m_album.GetAlbumName().value}));
        m_progress.SetRange(0, static_cast<int>(items.size()));

        for (auto item = items.begin(); item != items.end() && Going(); ++item) {
            if (m_preparing.IsFull())
                Store(m_preparing.Take());
            if (Going())
                StartPreparing(**item);
        }
        while (!m_preparing.IsEmpty() && Going())
            Store(m_preparing.Take());
        while (!m_preparing.IsEmpty()) // those left behind by a stop
            m_preparing.Take();
        Going(); // a Cancel up to the end counts
        m_progress.DestroyWindow();
    }

    bool Going()
    {
        if (m_walk == Walk::Going && m_progress.IsCancelled())
            m_walk = Walk::Cancelled;
        return m_walk == Walk::Going;
    }

    /// The host's objects are asked here, on the main thread; the pictures go on to other cores.
    void StartPreparing(IPIAlbumItem& item)
    {
        PlayerPicture job;
        job.source = Reported(item, item.GetPicture()).value;
        if (!job.source) {
            m_progress.StepIt();
            return;
        }
        if (m_settings.showNamesInTitleBar)
            job.name = item.GetName().value.toStdString();
        if (!FetchFieldTexts(item, job.fieldTexts))
            return;
        if (m_settings.includeSounds)
            if (const auto sound = item.GetSoundFile(); sound.result == S_OK)
                job.soundPath = sound.value;
        m_preparing.Start([job = std::move(job), this]() mutable {
            return PreparePlayerPicture(std::move(job), m_settings);
        });
    }

    bool FetchFieldTexts(IPIAlbumItem& item, std::vector<std::string>& texts)
    {
        for (const PIField field : ChosenFields(m_settings)) {
            const auto text = Reported(item, item.GetFieldText(field));
            if (!text) {
                ReportMessage(plugin_ids::FailedToGetFieldData);
                m_walk = Walk::Failed;
                return false;
            }
            texts.push_back(text.value.toStdString());
        }
        return true;
    }

    void Store(const PlayerPicture& job)
    {
        m_progress.StepIt();
        if (job.failed) {
            PostMessageRecords(job.messages);
            return;
        }
        const player::PictureRecord record{.name = job.name,
                                           .fieldTexts = job.fieldTexts,
                                           .thumbnail = Bytes(job.thumbnail),
                                           .picture = Bytes(job.picture),
                                           .sound = Bytes(job.sound)};
        switch (m_writer.Append(record)) {
        case AppendResult::Appended:
            break;
        case AppendResult::OverSizeLimit:
        case AppendResult::OverLargestPackage:
            m_walk = Walk::LimitReached;
            break;
        case AppendResult::Failed:
            ReportWriteError();
            m_walk = Walk::Failed;
            break;
        }
    }

    void ReportWriteError() const
    {
        ReportMessageInserts(plugin_ids::PlayerNotWritten, Severity::Warning,
                             {m_target, QString::fromStdString(m_writer.Error().message())});
    }

    std::optional<BuiltPlayer> Outcome(int total, qint64 playerBytes)
    {
        if (m_walk == Walk::Cancelled || m_walk == Walk::Failed) {
            m_writer.Abandon();
            return std::nullopt;
        }
        const bool limitReached = m_walk == Walk::LimitReached;
        if (m_writer.RecordCount() == 0) {
            m_writer.Abandon();
            ReportMessage(limitReached ? plugin_ids::NoImageFitsLimit : plugin_ids::NoValidImages,
                          Severity::Information);
            return std::nullopt;
        }
        if (!m_writer.Finish()) {
            ReportWriteError();
            return std::nullopt;
        }
        if (limitReached) {
            ReportMessageInserts(plugin_ids::SomeImagesIncluded, Severity::Information,
                                 {m_writer.RecordCount(), total});
            ShowPendingMessage(); // before the player is offered
        }
        return BuiltPlayer{.path = m_target,
                           .pictureCount = m_writer.RecordCount(),
                           .playerBytes = playerBytes,
                           .totals = m_writer.Totals()};
    }

    const KitSettings& m_settings;
    IPlugInAlbum& m_album;
    const QString m_target;
    player::PackageWriter m_writer;
    CDlgProgress m_progress{plugin_ids::ProgressCaption, StringId::None, Animation::Player,
                            StopButton::Shown};
    OrderedJobs<PlayerPicture> m_preparing{m_progress};
    Walk m_walk = Walk::Going;
};

} // namespace

std::optional<BuiltPlayer> BuildPlayer(const KitSettings& settings, IPlugInAlbum& album,
                                       QByteArrayView playerProgram, const QString& target)
{
    std::optional<player::PackageTail> tail = MakeTail(settings, album);
    if (!tail)
        return std::nullopt;
    std::optional<BuiltPlayer> built;
    MessageRecords messages;
    bool cancelled = false;
    {
        MessageCapture capture; // a Cancel says nothing, not even of the pictures left out before it
        PlayerBuilder builder(settings, album, target, std::move(*tail));
        built = builder.Build(playerProgram);
        cancelled = builder.Cancelled();
        messages = capture.Take();
    }
    if (!cancelled)
        PostMessageRecords(std::move(messages));
    return built;
}

} // namespace tessaly

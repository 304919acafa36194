#include "plugins/diskhunt/file_records.h"

#include "platform/volumes/volumes.h"
#include "plugins/framework/host_calls.h"

#include <ctime>

namespace tessaly {
namespace {

using namespace std::chrono;

bool IsKnown(std::uint32_t serial)
{
    return serial != volumes::kNoSerial && serial != IPIAlbumItem::kUnknownVolume;
}

bool IsOnKnownVolume(const FileRecord& record)
{
    return record.link && IsKnown(record.link->volumeSerial);
}

QDateTime DateOf(IPIAlbumItem& item)
{
    if (const QDateTime date = item.GetDate().value; date.isValid())
        return date;
    return QLocale().toDateTime(item.GetFieldText(PIField::DateCreated).value, QLocale::ShortFormat);
}

/// Albums keep local time, in which an hour repeats each autumn; so times are compared as a clock shows them.
milliseconds ClockTime(const QDateTime& time)
{
    const QDateTime local = time.toLocalTime();
    return days(QDate(1970, 1, 1).daysTo(local.date())) + milliseconds(local.time().msecsSinceStartOfDay());
}

milliseconds ClockTime(milliseconds sinceEpoch)
{
    const std::time_t time = floor<seconds>(sinceEpoch).count();
    std::tm local{};
    localtime_r(&time, &local);
    return sinceEpoch + seconds(local.tm_gmtoff);
}

} // namespace

bool FileRecord::IsOutdatedBy(const FoundFile& file) const
{
    if (file.path != Path())
        return false;
    const QDateTime date = DateOf(*item);
    if (!date.isValid())
        return link.has_value();
    // A stored picture that is newer than its file has been edited in the album.
    const milliseconds lead = ClockTime(milliseconds(file.modified)) - ClockTime(date);
    return (link ? abs(lead) : lead) >= seconds(1);
}

bool FileRecord::HasVanished() const
{
    const auto volume = volumes::VolumeOf(Path());
    return volume && (!IsOnKnownVolume(*this) || link->volumeSerial == volume->serial) && IsMissing(Path());
}

Result FileRecords::Read(IPlugInAlbum& album)
{
    auto items = ListItems(album);
    m_records.reserve(items.value.size());
    m_byPath.reserve(std::ssize(items.value));
    for (PIAlbumItemPtr& item : items.value) {
        if (item->GetSourceType().value != PISourceType::File)
            continue;
        const auto source = item->GetSourcePath();
        const auto link = item->GetStorage();
        if (!source || (!link && link.result != E_PI_NOTLINKED))
            continue;
        m_byPath.insert(source.value, m_records.size());
        if (link && link.value.path != source.value)
            m_byPath.insert(link.value.path, m_records.size());
        m_records.push_back({std::move(item), source.value, link ? std::optional(link.value) : std::nullopt});
    }
    return items.result;
}

FileRecord* FileRecords::Match(const QString& path, std::uint32_t serial)
{
    // The first on the same volume wins, else the last of those whose volume can't be told. The hash lists
    // them from the last to the first.
    FileRecord* same = nullptr;
    FileRecord* undecided = nullptr;
    for (auto [entry, end] = std::as_const(m_byPath).equal_range(path); entry != end; ++entry) {
        FileRecord& record = m_records[*entry];
        if (!IsKnown(serial) || !IsOnKnownVolume(record) || record.Path() != path)
            undecided = undecided ? undecided : &record;
        else if (record.link->volumeSerial == serial)
            same = &record;
    }
    return same ? same : undecided;
}

} // namespace tessaly

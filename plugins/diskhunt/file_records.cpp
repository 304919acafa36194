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
    if (QDateTime date = item.GetDate().value; date.isValid())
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
    const milliseconds pictureTime = ClockTime(date);
    const milliseconds lead = ClockTime(milliseconds(file.modified)) - pictureTime;
    if (link)
        return abs(lead) >= seconds(1);
    // A stored picture that is newer than its file has been edited in the album. So has one that is newer
    // than the last touch of a file which a camera's clock dated ahead.
    return lead >= seconds(1) &&
           (pictureTime <= ClockTime(milliseconds(file.touched)) || date > QDateTime::currentDateTime());
}

bool FileRecord::HasVanished() const
{
    const auto remains = RemainsOfPath(Path());
    if (!remains)
        return false;
    // A link on the way may lead to another disk than the path names.
    const QString realRemains = QFileInfo(*remains).canonicalFilePath();
    const auto volume = volumes::VolumeOf(Path());
    if (!volume || !volumes::VolumeOf(realRemains + '/' + Path().mid(remains->size())))
        return false;

    // Having no serial, as network shares do, also tells a volume from the one that it is mounted on.
    if (link && link->volumeSerial != IPIAlbumItem::kUnknownVolume && link->volumeSerial != volume->serial)
        return false;
    if (IsOnKnownVolume(*this) && realRemains == *remains)
        return true;
    // The disk can't be identified, and an empty folder where a tree was may be its mount point.
    return *remains == QFileInfo(Path()).path() || !QDir(*remains).isEmpty();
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

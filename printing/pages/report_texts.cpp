#include "printing/pages/report_texts.h"

#include "resources/strings/album_dialogs.h"
#include "resources/strings/general.h"
#include "resources/strings/printing.h"
#include "shared/picture/color_text.h"
#include "shared/picture/format_table.h"
#include "shared/support/locale_numbers.h"
#include "shared/support/resource_library.h"

#include <QFileInfo>

namespace tessaly {
namespace {

QString BytesText(std::optional<qint64> bytes)
{
    return bytes ? FormatString(ids::SizeInBytes, {FormatIntLocale(*bytes)}) : LoadString(ids::ReportNone);
}

QString PlaceText(const StorageFacts& storage)
{
    if (storage.place == KeptIn::File)
        return storage.file.path;
    return LoadString(storage.place == KeptIn::Database ? ids::DatabaseLocation : ids::ReportMissingFile);
}

/// Its headers can be read without anybody being asked for a disk.
CPicture PictureAtHand(const StorageFacts& storage, const PrintSource& source, int index)
{
    CPicture picture;
    if (storage.place == KeptIn::Database)
        picture = source.LoadPicture(index);
    else if (storage.place == KeptIn::File)
        picture.SetLinkedFile(storage.file);
    return picture;
}

} // namespace

ReportedPicture ReportedPicture::Of(const PrintSource& source, int index)
{
    ReportedPicture picture{source.GetInfo(index).value_or(CPicInfo()), source.GetStorageFacts(index), {}};
    if (const QFileInfo sound(picture.info.audioFile); sound.isFile())
        picture.soundBytes = sound.size();
    return picture;
}

void ReportTotals::Add(const ReportedPicture& picture)
{
    const auto add = [](Tally& tally, std::optional<qint64> bytes) {
        tally.count += bytes.has_value();
        tally.bytes += bytes.value_or(0);
    };
    const StorageFacts& storage = picture.storage;
    add(all, storage.bytes);
    add(storage.place == KeptIn::Database ? inDatabase
        : storage.place == KeptIn::File   ? inFiles
                                          : missing,
        storage.bytes);
    add(thumbnails, storage.thumbnailBytes);
    add(sounds, picture.soundBytes);
}

std::vector<LabeledText> PictureInformation(const ReportedPicture& picture, const PrintSource& source,
                                            int index)
{
    const CPicture data = PictureAtHand(picture.storage, source, index);
    const QSize size = data.GetDimensions();
    const imaging::Format format = data.GetFileFormat();
    const QString kind =
        GetFormatDescription(format) + ' ' + GetColorText(data.GetBitsPerPixel(true), format);

    const auto pair = [](StringId label, const QString& value) {
        return LabeledText{LoadString(label) + ' ', value};
    };
    const auto pixels = [](int count) { return FormatString(ids::SizeInPixels, {QString::number(count)}); };
    return {pair(ids::ReportPictureName, picture.info.name),
            pair(ids::ReportSize, BytesText(picture.storage.bytes)),
            pair(ids::ReportStoredIn, PlaceText(picture.storage)),
            pair(ids::ReportWidth, pixels(size.width())),
            pair(ids::ReportHeight, pixels(size.height())),
            pair(ids::ReportFormat, kind.trimmed()),
            pair(ids::ReportThumbnail, BytesText(picture.storage.thumbnailBytes)),
            pair(ids::ReportSound, BytesText(picture.soundBytes))};
}

std::vector<SummaryRow> SummaryRows(const ReportTotals& totals, const Collection& collection)
{
    const auto size = [](qint64 bytes) { return bytes == 0 ? QString() : FormatByteSize(bytes); };
    const auto row = [&](StringId label, const ReportTotals::Tally& tally) {
        return SummaryRow{LoadString(label),
                          FormatString(ids::CountOfPictures, {QString::number(tally.count)}),
                          size(tally.bytes)};
    };
    return {{LoadString(ids::ReportAlbum), collection.title, {}},
            {LoadString(ids::ReportTotal), ChosenPicturesText(totals.all.count, collection),
             size(totals.all.bytes)},
            row(ids::ReportStoredInDatabase, totals.inDatabase),
            row(ids::ReportStoredInFiles, totals.inFiles),
            row(ids::ReportMissingFiles, totals.missing),
            row(ids::ReportWithThumbnails, totals.thumbnails),
            row(ids::ReportWithSounds, totals.sounds)};
}

QString ChosenPicturesText(int chosen, const Collection& collection)
{
    return FormatString(ids::ReportPicturesOfAlbum,
                        {QString::number(chosen), QString::number(collection.pictureCount)});
}

} // namespace tessaly

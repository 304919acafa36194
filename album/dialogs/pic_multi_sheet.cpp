#include "album/dialogs/pic_info_sheet.h"
#include "album/document/album_doc.h"
#include "resources/strings/album_dialogs.h"
#include "shared/dialogs/sheet/property_sheet.h"
#include "shared/drives/locate.h"
#include "shared/support/locale_numbers.h"
#include "shared/support/message_box.h"
#include "shared/support/resource_library.h"
#include "ui_pic_info_multi_page.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QTimer>

namespace tessaly {
namespace {

using namespace std::chrono_literals;

constexpr HelpTopic kStatisticsTopic{17808};
constexpr auto kSlice = 15ms;
constexpr auto kRefreshInterval = 333ms;

struct Tally {
    qint64 count = 0;
    qint64 bytes = 0;

    void Add(qint64 size)
    {
        ++count;
        bytes += size;
    }
};

/// Sizes come from the first segment's columns and from the file system: no picture data is read.
struct PictureStatistics {
    qint64 pictures = 0;
    qint64 withSound = 0;
    qint64 missing = 0;
    Tally stored;
    Tally linked;
    Tally thumbnails;

    void Add(LibraryDatabase& database, const QString& picId)
    {
        ++pictures;
        if (const auto info = CPicInfoSet(database).GetPicInfo(picId); info && !info->audioFile.isEmpty())
            ++withSound;

        const CKVPicSet blobs(database);
        const auto picture = blobs.GetBlobFacts(picId, BlobKind::Picture);
        if (picture && picture->storage == PicStorage::Linked)
            AddLink(blobs.ReadLink(picId).value_or(LinkedFile{}));
        else if (picture)
            stored.Add(picture->totalSize);
        if (const auto thumbnail = blobs.GetBlobFacts(picId, BlobKind::Thumbnail))
            thumbnails.Add(thumbnail->totalSize);
    }

    void AddLink(const LinkedFile& link)
    {
        if (const LocatedFile located = LocatePictureFile(link, AskUser::No))
            linked.Add(QFileInfo(located.file.path).size());
        else
            ++missing;
    }
};

void ShowCount(QLabel& label, qint64 count)
{
    label.setText(FormatString(ids::CountOfPictures, {FormatIntLocale(count)}));
}

void ShowTally(QLabel& countLabel, QLabel& sizeLabel, Tally tally)
{
    ShowCount(countLabel, tally.count);
    sizeLabel.setText(tally.count > 0 ? FormatByteSize(tally.bytes) : QString());
}

class CPicInfoMulti : public PropertyPage {
public:
    CPicInfoMulti(CAlbumDoc& doc, QStringList picIds) : m_doc(doc), m_picIds(std::move(picIds))
    {
        m_ui.setupUi(this);
        m_ui.selected->setText(FormatString(ids::PicturesSelected, {FormatIntLocale(m_picIds.size())}));
        ShowStatistics();
        connect(&m_counting, &QTimer::timeout, this, &CPicInfoMulti::CountSlice);
        connect(&doc, &CAlbumDoc::AboutToClose, &m_counting, &QTimer::stop);
        m_counting.start();
    }

private:
    bool IsDone() const { return m_statistics.pictures == m_picIds.size(); }

    void CountSlice()
    {
        for (const QDeadlineTimer slice(kSlice); !IsDone() && !slice.hasExpired();)
            m_statistics.Add(m_doc.Database(), m_picIds[m_statistics.pictures]);
        if (IsDone())
            m_counting.stop();
        if (IsDone() || m_nextRefresh.hasExpired())
            ShowStatistics();
    }

    void ShowStatistics()
    {
        const PictureStatistics& counted = m_statistics;
        ShowTally(*m_ui.storedCount, *m_ui.storedSize, counted.stored);
        ShowTally(*m_ui.linkedCount, *m_ui.linkedSize, counted.linked);
        ShowCount(*m_ui.missingCount, counted.missing);
        ShowTally(*m_ui.totalCount, *m_ui.totalSize,
                  {.count = counted.pictures, .bytes = counted.stored.bytes + counted.linked.bytes});
        ShowTally(*m_ui.thumbnailCount, *m_ui.thumbnailSize, counted.thumbnails);
        ShowCount(*m_ui.soundCount, counted.withSound);
        m_nextRefresh.setRemainingTime(kRefreshInterval);
    }

    Ui::PicInfoMultiPage m_ui;
    CAlbumDoc& m_doc;
    QStringList m_picIds;
    PictureStatistics m_statistics;
    QTimer m_counting;
    QDeadlineTimer m_nextRefresh;
};

class CPicMultiSheet : public PropertySheet {
public:
    CPicMultiSheet(CAlbumDoc& doc, const QStringList& picIds, QWidget* parent)
        : PropertySheet(LoadString(ids::PicturePropertiesTitle), kStatisticsTopic, parent)
    {
        auto* page = new CPicInfoMulti(doc, picIds);
        AddPage(page);
        emit page->CancelToClose();
    }
};

} // namespace

void DoPicMultiSheet(CAlbumDoc& doc, const QStringList& picIds, QWidget* parent)
{
    CPicMultiSheet(doc, picIds, parent ? parent : DialogOwner()).exec();
}

} // namespace tessaly

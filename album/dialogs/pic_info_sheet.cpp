#include "album/dialogs/pic_info_sheet.h"

#include "album/dialogs/pic_info_data_page.h"
#include "album/document/album_doc.h"
#include "resources/strings/album_dialogs.h"
#include "resources/strings/general.h"
#include "shared/database/dates.h"
#include "shared/picture/color_text.h"
#include "shared/picture/format_table.h"
#include "shared/sound/media_window.h"
#include "shared/support/art.h"
#include "shared/support/locale_numbers.h"
#include "shared/support/message_box.h"
#include "shared/support/resource_library.h"
#include "shared/support/wait_cursor.h"
#include "ui_pic_info_general_page.h"
#include "ui_pic_info_image_page.h"

#include <QFileInfo>

namespace tessaly {
namespace {

constexpr HelpTopic kPicturePropertiesTopic{17764};

class CPicInfoGeneral : public PropertyPage {
public:
    CPicInfoGeneral(CPicInfo& info, const CPicture& picture, const CPicture& thumbnail, bool readOnly)
        : m_info(info)
    {
        m_ui.setupUi(this);
        BindText(*m_ui.name, info.name, kMaxPictureNameLength);
        BindText(*m_ui.description, info.description, kMaxFieldText);
        m_ui.name->setReadOnly(readOnly);
        m_ui.description->setReadOnly(readOnly);
        m_ui.created->setText(FormatDateTime(info.dateCreated));
        m_ui.modified->setText(FormatDateTime(info.dateModified));
        m_ui.source->setText(info.source);
        m_ui.soundFile->setText(info.audioFile.isEmpty() ? LoadString(ids::NoSoundFile) : info.audioFile);
        m_ui.playSound->setIcon(Icon("audio-volume-high"));
        m_ui.playSound->setHidden(info.audioFile.isEmpty());
        connect(m_ui.playSound, &QToolButton::clicked, this, &CPicInfoGeneral::ToggleSound);
        ShowStorage(picture);
        m_ui.preview->SetCrossWhenEmpty(true);
        m_ui.preview->LoadQuietly(thumbnail.IsEmpty() ? picture : thumbnail);
    }

protected:
    void showEvent(QShowEvent*) override
    {
        // The Data page edits the description too.
        SetLimitedText(*m_ui.description, m_info.description, kMaxFieldText);
    }

private:
    void ToggleSound()
    {
        if (IsSoundPlaying(SoundType::Picture))
            StopSound(SoundType::Picture);
        else if (!PlaySoundFile(m_info.audioFile))
            ShowPendingMessage();
    }

    void ShowStorage(const CPicture& picture)
    {
        const auto link = picture.GetLinkedFile();
        m_ui.storage->setText(LoadString(link ? ids::StoredInFile : ids::StoredInDatabase));
        if (link) {
            m_ui.location->setText(link->path);
        } else {
            m_ui.location->hide();
            m_ui.sizeLabel->setText(LoadString(ids::DatabaseLocation) + ':');
        }
        const qint64 size = link ? QFileInfo(link->path).size() : picture.GetDataSize();
        m_ui.size->setText(FormatString(ids::SizeInBytes, {FormatIntLocale(size)}));
    }

    Ui::PicInfoGeneralPage m_ui;
    const CPicInfo& m_info;
};

struct ImageFacts {
    QSize size;
    imaging::Format format;
    int bitsPerPixel;
    bool progressive;
    bool transparent = false;
};

ImageFacts ReadImageFacts(CPicture picture)
{
    const MessageCapture silence;
    ImageFacts facts{.size = picture.GetDimensions(),
                     .format = picture.GetFileFormat(),
                     .bitsPerPixel = picture.GetBitsPerPixel(/*readLinkedFile=*/true),
                     .progressive = picture.IsProgressive() || picture.IsInterlaced()};
    // Only decoding tells, and a JPEG has no transparent colour.
    facts.transparent =
        !IsJpegFamily(facts.format) && picture.Decompress() && picture.GetTransparentColor().has_value();
    return facts;
}

class CPicInfoImage : public PropertyPage {
public:
    explicit CPicInfoImage(CPicture picture) : m_unread(std::move(picture))
    {
        m_ui.setupUi(this);
        // They only show a state, but disabled they would be hard to read.
        m_ui.progressive->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_ui.transparent->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void showEvent(QShowEvent*) override
    {
        if (const auto picture = std::exchange(m_unread, std::nullopt))
            m_reading.Start([picture](std::stop_token) { return ReadImageFacts(*picture); },
                            [this](const ImageFacts& facts) { ShowFacts(facts); });
    }

private:
    void ShowFacts(const ImageFacts& facts)
    {
        m_ui.width->setText(FormatString(ids::SizeInPixels, {QString::number(facts.size.width())}));
        m_ui.height->setText(FormatString(ids::SizeInPixels, {QString::number(facts.size.height())}));
        m_ui.format->setText(GetFormatDescription(facts.format));
        m_ui.colors->setText(GetColorText(facts.bitsPerPixel, facts.format));
        m_ui.progressive->setChecked(facts.progressive);
        m_ui.transparent->setChecked(facts.transparent);
    }

    Ui::PicInfoImagePage m_ui;
    std::optional<CPicture> m_unread;
    LatestJob m_reading;
};

class CPicInfoSheet : public PropertySheet {
public:
    CPicInfoSheet(CPicInfo& edited, CAlbumDoc& doc, QWidget* parent)
        : PropertySheet(LoadString(ids::PicturePropertiesTitle), kPicturePropertiesTopic, parent),
          dataPage(new CPicInfoData(edited, doc.FieldNames(), doc.Album().readOnly))
    {
        const WaitCursor wait;
        const CPicture picture = doc.LoadPicture(edited.picId).value_or(CPicture());
        const CPicture thumbnail = doc.LoadPicture(edited.picId, BlobKind::Thumbnail).value_or(CPicture());
        AddPage(new CPicInfoGeneral(edited, picture, thumbnail, doc.Album().readOnly));
        AddPage(dataPage);
        AddPage(new CPicInfoImage(picture));
        RememberPage("PicInfoPage");
    }

    CPicInfoData* const dataPage;
};

/// Copies to `target` only the texts that the user changed.
void ApplyEdits(const CPicInfo& before, const CPicInfo& after, CPicInfo& target)
{
    for (const auto text : {&CPicInfo::name, &CPicInfo::description, &CPicInfo::data1, &CPicInfo::data2,
                            &CPicInfo::data3, &CPicInfo::memo1}) {
        if (after.*text != before.*text)
            target.*text = after.*text;
    }
}

} // namespace

bool DoPicInfoSheet(CPicInfo& info, CAlbumDoc& doc, QWidget* parent)
{
    CPicInfo edited = info;
    CPicInfoSheet sheet(edited, doc, parent ? parent : DialogOwner());
    const bool changed = sheet.exec() == QDialog::Accepted && edited != info;
    if (sheet.dataPage->NamesChanged())
        doc.AnnounceFieldNames();
    if (changed)
        info = edited;
    return changed;
}

void ShowPictureProperties(CAlbumDoc& doc, QWidget* parent)
{
    const QStringList picIds = doc.Selection().SelectedIds();
    if (picIds.size() > 1) {
        DoPicMultiSheet(doc, picIds, parent);
        return;
    }

    const auto before = picIds.isEmpty() ? std::nullopt : doc.GetPicInfo(picIds.first());
    auto after = before;
    if (!after || !DoPicInfoSheet(*after, doc, parent))
        return;
    // While the sheet was open, the editor may have saved the picture or another album deleted it.
    if (auto current = CPicInfoSet(doc.Database()).GetPicInfo(before->picId)) {
        ApplyEdits(*before, *after, *current);
        doc.SetPicInfo(before->picId, *current);
    }
}

} // namespace tessaly

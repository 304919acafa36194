#include "plugins/export/export_wizard.h"

#include "platform/imaging/codec.h"
#include "plugins/export/strings.h"
#include "plugins/framework/plugin_wizard.h"
#include "shared/dialogs/picture/depth_choice.h"
#include "shared/support/resource_library.h"
#include "shared/support/unique_files.h"
#include "ui_export_pictures_page.h"
#include "ui_export_type_page.h"

namespace tessaly {
namespace {

constexpr HelpTopic kExportTopic{16028};

class CPicturesPage : public CPlugInWizPage {
public:
    CPicturesPage(const ExportSettings& settings, std::optional<int> selectedCount)
    {
        SetUpForm(m_ui);
        m_ui.selectedPictures->setChecked(settings.scope == PictureScope::Selected);
        if (selectedCount)
            m_ui.selectedCount->setText(
                *selectedCount == 1
                    ? LoadString(plugin_ids::OnePictureSelected)
                    : FormatString(plugin_ids::PicturesAreSelected, {QString::number(*selectedCount)}));
        m_ui.folder->setText(settings.folder);
        ConnectBrowseButton(*m_ui.browse, *m_ui.folder);
    }

    void TakeAnswers(ExportSettings& settings) const
    {
        settings.scope = m_ui.selectedPictures->isChecked() ? PictureScope::Selected : PictureScope::All;
        settings.folder = TypedFolder(*m_ui.folder);
    }

private:
    Ui::ExportPicturesPage m_ui;
};

class CFileTypePage : public CPlugInWizPage {
public:
    explicit CFileTypePage(const ExportSettings& settings)
    {
        SetUpForm(m_ui);
        m_ui.autoCompress->setChecked(settings.type == ExportType::AutoCompress);
        m_ui.convert->setChecked(settings.type == ExportType::Convert);

        for (const PicFormatEntry& type : m_types)
            m_ui.fileType->addItem(LoadString(type.description), static_cast<int>(type.format));
        m_ui.fileType->setCurrentIndex(
            std::max(0, m_ui.fileType->findData(static_cast<int>(settings.format))));
        FillDepthCombo(*m_ui.depth, FileType(), settings.bitDepth);
        LinkQualityControls(settings.quality);
        EnableControls();

        connect(m_ui.convert, &QRadioButton::toggled, this, &CFileTypePage::EnableControls);
        connect(m_ui.fileType, &QComboBox::currentIndexChanged, this, [this] {
            FillDepthCombo(*m_ui.depth, FileType(), Depth());
            EnableControls();
        });
    }

    bool validatePage() override
    {
        if (!m_ui.quality->isEnabled() || m_ui.quality->text().toInt() == m_ui.qualitySlider->value())
            return true;
        return RefuseEntry(*m_ui.quality, FormatString(plugin_ids::EnterIntegerBetween,
                                                       {QString::number(imaging::kBestFactor),
                                                        QString::number(imaging::kSmallestFactor)}));
    }

    void TakeAnswers(ExportSettings& settings) const
    {
        if (!m_ui.convert->isChecked()) {
            settings.type = m_ui.autoCompress->isChecked() ? ExportType::AutoCompress : ExportType::AsStored;
            return;
        }
        settings.type = ExportType::Convert;
        settings.format = FileType().format;
        settings.bitDepth = Depth();
        settings.quality = m_ui.qualitySlider->value();
    }

private:
    const PicFormatEntry& FileType() const { return m_types.at(m_ui.fileType->currentIndex()); }
    int Depth() const { return m_ui.depth->currentData().toInt(); }

    /// A number outside the slider's range stays in the box until the page is left.
    void LinkQualityControls(int quality)
    {
        QSlider* slider = m_ui.qualitySlider;
        slider->setRange(imaging::kBestFactor, imaging::kSmallestFactor);
        slider->setValue(quality);
        m_ui.quality->setText(QString::number(slider->value()));
        connect(slider, &QSlider::valueChanged, this,
                [this](int value) { m_ui.quality->setText(QString::number(value)); });
        connect(m_ui.quality, &QLineEdit::textChanged, slider, [slider](const QString& text) {
            const QSignalBlocker blocker(slider);
            slider->setValue(text.toInt());
        });
    }

    void EnableControls()
    {
        m_ui.conversion->setEnabled(m_ui.convert->isChecked());
        m_ui.qualityLabel->setEnabled(IsQualityFormat(FileType().format));
        m_ui.qualityRow->setEnabled(IsQualityFormat(FileType().format));
    }

    Ui::ExportTypePage m_ui;
    const std::vector<PicFormatEntry> m_types = SavableFormats();
};

} // namespace

Result RunExportWizard(ExportSettings& settings, IPlugInAlbum& album)
{
    CPlugInWizard wizard(LoadString(plugin_ids::Caption), kExportTopic, album.GetParentWindow());
    const auto& pictures = wizard.AddPage<CPicturesPage>(settings, CountSelectedItems(album));
    const auto& fileType = wizard.AddPage<CFileTypePage>(settings);
    wizard.SetPicture("export/wizard");
    if (!wizard.Run())
        return E_ABORT;
    pictures.TakeAnswers(settings);
    fileType.TakeAnswers(settings);
    return CreatePictureFolder(settings.folder).result;
}

} // namespace tessaly

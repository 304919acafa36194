#include "shared/dialogs/picture/save_picture_dialog.h"

#include "shared/dialogs/picture/depth_choice.h"
#include "shared/dialogs/picture/factor_controls.h"
#include "shared/dialogs/picture/replace_picture_dialog.h"
#include "shared/dialogs/picture/smart_save_dialog.h"
#include "shared/support/help.h"
#include "shared/support/resource_library.h"
#include "shared/support/shared_settings.h"
#include "shared/support/wait_cursor.h"
#include "ui_save_options_panel.h"

#include <QDialogButtonBox>

namespace tessaly {
namespace {

using imaging::Format;

constexpr HelpTopic kSavePictureHelp{16031};
constexpr int kTrueColorDepth = 24;

bool Decode(CPicture& picture)
{
    const WaitCursor wait;
    return !picture.IsCompressedOrLinked() || picture.Decompress();
}

} // namespace

CImgSaveFileDialog::CImgSaveFileDialog(CPicture picture, PictureSaveChoice start, QWidget* parent)
    : ExtendedFileDialog(AcceptSave, SaveNameFilters(), parent),
      m_ui(std::make_unique<Ui::SaveOptionsPanel>()), m_picture(std::move(picture)), m_start(std::move(start))
{
    setOption(DontConfirmOverwrite);
    AddOptionRows();
    ConnectHelp(*this, kSavePictureHelp);
    SelectStartFile();
    ShowTypeOptions();

    connect(&FileTypeBox(), &QComboBox::currentIndexChanged, this, &CImgSaveFileDialog::OnTypeChange);
    connect(m_ui->webSave, &QPushButton::clicked, this, [this] {
        m_wantsWebSave = true;
        reject();
    });
}

CImgSaveFileDialog::~CImgSaveFileDialog() = default;

void CImgSaveFileDialog::AddOptionRows()
{
    // The form only supplies the controls: they go into the dialog's own grid, to line up with its fields.
    QWidget form;
    m_ui->setupUi(&form);
    AddRow(m_ui->depthLabel, m_ui->depth);
    AddRow(m_ui->factorLabel, m_ui->factorRow);
    Buttons().addButton(m_ui->webSave, QDialogButtonBox::ActionRole);
    setTabOrder(&FileTypeBox(), m_ui->depth);
    setTabOrder(m_ui->depth, m_ui->factor);
    setTabOrder(m_ui->factor, m_ui->factorSlider);

    LinkFactorControls(*m_ui->factor, *m_ui->factorSlider, m_start.options.quality);
}

void CImgSaveFileDialog::SelectStartFile()
{
    QString path = m_start.path;
    auto type =
        std::ranges::find(m_types, NormalizeFormatCode(m_start.options.format), &PicFormatEntry::format);
    if (type == m_types.end()) {
        type = std::ranges::find(m_types, Format::Bmp, &PicFormatEntry::format);
        if (!path.isEmpty())
            path = SetDefaultExtension(path, Format::Bmp, ExistingExtension::Replace);
    }
    selectNameFilter(nameFilters().at(type - m_types.begin()));
    selectFile(path);
}

const PicFormatEntry& CImgSaveFileDialog::CurrentType() const
{
    return m_types.at(FileTypeBox().currentIndex());
}

void CImgSaveFileDialog::OnTypeChange()
{
    if (const QString name = FileNameBox().text(); !name.isEmpty())
        FileNameBox().setText(SetDefaultExtension(name, CurrentType().format, ExistingExtension::Replace));
    ShowTypeOptions();
}

void CImgSaveFileDialog::ShowTypeOptions()
{
    const PicFormatEntry& type = CurrentType();
    FillDepthCombo(*m_ui->depth, type, m_start.options.bitsPerPixel);
    m_ui->factorLabel->setEnabled(IsQualityFormat(type.format));
    m_ui->factorRow->setEnabled(IsQualityFormat(type.format));
}

PictureSaveChoice CImgSaveFileDialog::Choice() const
{
    PictureSaveChoice choice = m_start;
    choice.options.format = CurrentType().format;
    choice.options.bitsPerPixel = m_ui->depth->currentData().toInt();
    choice.options.quality = m_ui->factorSlider->value();
    choice.path = SetDefaultExtension(ChosenFile(), choice.options.format);
    return choice;
}

void CImgSaveFileDialog::accept()
{
    if (ChosenFile().isEmpty() || ConfirmReplacement(Choice().path, m_picture, this))
        QFileDialog::accept();
}

std::optional<PictureSaveChoice> GetPictureSaveDefaults(CPicture& picture)
{
    const Format format = picture.GetFileFormat();
    const int depth = picture.GetBitsPerPixel(/*readLinkedFile=*/true);
    if (!Decode(picture))
        return std::nullopt;
    return PictureSaveChoice{.options = {.format = format == Format::Unknown ? Format::Bmp : format,
                                         .bitsPerPixel = depth > 0 ? depth : kTrueColorDepth,
                                         .quality = GetJPEGQGeneral(),
                                         .transparentColor = picture.GetTransparentColor(),
                                         .progressive = picture.IsProgressive(),
                                         .interlaced = picture.IsInterlaced()}};
}

std::optional<PictureSaveChoice> DoSavePictureDialog(CPicture picture, const PictureSaveChoice& start,
                                                     QWidget* parent)
{
    CImgSaveFileDialog dialog(picture, start, parent);
    if (dialog.exec() == QDialog::Accepted)
        return dialog.Choice();
    if (!dialog.WantsWebSave() || !Decode(picture))
        return std::nullopt;

    CDlgSmartSave webSave(std::move(picture), start, parent);
    return webSave.exec() == QDialog::Accepted ? std::optional(webSave.Choice()) : std::nullopt;
}

} // namespace tessaly

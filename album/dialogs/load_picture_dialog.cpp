#include "album/dialogs/load_picture_dialog.h"

#include "album/dialogs/pic_info_data_page.h"
#include "resources/strings/album.h"
#include "resources/strings/album_dialogs.h"
#include "shared/support/art.h"
#include "shared/support/resource_library.h"
#include "ui_load_picture_dialog.h"

namespace tessaly {
namespace {

constexpr HelpTopic kLoadPictureTopic{177};
constexpr int kQuarterTurn = 90;
constexpr int kHalfTurn = 180;
constexpr int kFullTurn = 360;

} // namespace

CDlgLoadPicture::CDlgLoadPicture(CPicture picture, int number, Rotation rotation, QWidget* parent)
    : CDlgLoadPicture(std::move(picture), FormatString(ids::PictureNumber, {QString::number(number)}),
                      rotation, parent)
{
}

CDlgLoadPicture::CDlgLoadPicture(CPicture picture, const QString& heading, Rotation rotation, QWidget* parent)
    : CPicDialog(parent), m_ui(std::make_unique<Ui::LoadPictureDialog>()), m_picture(std::move(picture))
{
    m_ui->setupUi(this);
    ConnectHelp(*this, kLoadPictureTopic);
    m_ui->heading->setText(heading);
    m_ui->rotation->setVisible(rotation == Rotation::Allowed);
    m_ui->rotateLeft->setIcon(Icon("object-rotate-left"));
    m_ui->rotateRight->setIcon(Icon("object-rotate-right"));
    m_ui->preview->SetCrossWhenEmpty(true);
    SetQuestion(LoadString(ids::LoadPictureQuestion));
    SetFields(false, {}, {});

    connect(m_ui->rotateLeft, &QToolButton::clicked, this, [this] { Turn(-kQuarterTurn); });
    connect(m_ui->rotateRight, &QToolButton::clicked, this, [this] { Turn(kQuarterTurn); });
    connect(m_ui->toggleFields, &QPushButton::clicked, this,
            [this] { ShowFields(m_ui->fields->isHidden()); });
    using enum LoadPictureAnswer;
    connect(m_ui->yes, &QPushButton::clicked, this, [this] { Answer(Yes); });
    connect(m_ui->yesToAll, &QPushButton::clicked, this, [this] { Answer(YesToAll); });
    connect(m_ui->no, &QPushButton::clicked, this, [this] { Answer(No); });
    connect(m_ui->noToAll, &QPushButton::clicked, this, [this] { Answer(NoToAll); });
}

CDlgLoadPicture::~CDlgLoadPicture() = default;

void CDlgLoadPicture::SetFields(bool shown, const QString& name, const QString& description)
{
    m_fields.name = name;
    m_fields.description = description;
    SetLimitedText(*m_ui->name, name, kMaxPictureNameLength);
    SetLimitedText(*m_ui->description, description, kMaxFieldText);
    ShowFields(shown);
}

void CDlgLoadPicture::SetQuestion(const QString& text)
{
    m_ui->question->setText(text);
}

void CDlgLoadPicture::SetCaption(const QString& text)
{
    if (!text.isEmpty())
        setWindowTitle(text);
}

LoadPictureAnswer CDlgLoadPicture::DoModal()
{
    // The preview is fitted to its pane, so that needs its size first.
    layout()->activate();
    ShowPreview();
    return static_cast<LoadPictureAnswer>(exec());
}

bool CDlgLoadPicture::AreFieldsShown() const
{
    return !m_ui->fields->isHidden();
}

void CDlgLoadPicture::ShowFields(bool shown)
{
    m_ui->fields->setVisible(shown);
    m_ui->toggleFields->setText(LoadString(shown ? ids::HidePictureFields : ids::ShowPictureFields));
    if (shown) {
        m_ui->name->setFocus();
        m_ui->name->selectAll();
    } else {
        m_ui->yes->setFocus();
    }
}

void CDlgLoadPicture::Turn(int degrees)
{
    m_fields.angle += degrees;
    if (std::abs(m_fields.angle) > kHalfTurn)
        m_fields.angle -= degrees > 0 ? kFullTurn : -kFullTurn;

    CPicture shown = m_ui->preview->Picture();
    if (m_ui->preview->IsLoading())
        ShowPreview();
    else if (shown.Rotate(degrees))
        m_ui->preview->SetPicture(std::move(shown));
}

void CDlgLoadPicture::ShowPreview()
{
    m_ui->preview->LoadPicture(
        [picture = m_picture, angle = m_fields.angle](const imaging::DecodeOptions& options) {
            CPicture shown = picture;
            return shown.Decompress(options) && (angle == 0 || shown.Rotate(angle)) ? shown : CPicture();
        },
        SmallPictures::Keep);
}

void CDlgLoadPicture::Answer(LoadPictureAnswer answer)
{
    if (answer == LoadPictureAnswer::Yes || answer == LoadPictureAnswer::YesToAll) {
        m_fields.name = m_ui->name->text();
        m_fields.description = m_ui->description->text();
    }
    done(static_cast<int>(answer));
}

} // namespace tessaly

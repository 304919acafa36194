#include "shared/dialogs/wizard/wizard.h"

#include "shared/support/art.h"
#include "shared/support/message_box.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace tessaly {
namespace {

constexpr int kTitlePoints = 14;
constexpr int kGap = 16;
constexpr int kMinBodyWidth = 380;
constexpr QSize kFrameRoom{4, 4};

/// QWizard gives the focus to a page's first radio button. The arrow keys work from the chosen one only.
void FocusChosenRadioButton(const QWidget& page)
{
    auto* first = qobject_cast<QRadioButton*>(page.focusWidget());
    if (!first)
        return;
    for (auto* button : first->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly)) {
        if (button->isChecked() && button->group() == first->group())
            return button->setFocus();
    }
}

} // namespace

CTSWizPage::CTSWizPage() : m_title(new QLabel), m_body(new QWidget), m_picture(new QLabel)
{
    setFinalPage(true); // enables Finish

    QFont titleFont = font();
    titleFont.setPointSize(kTitlePoints);
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    m_title->setObjectName("pageTitle");
    m_picture->setObjectName("sidePicture");
    m_body->setMinimumWidth(kMinBodyWidth);

    // The panel keeps its size whatever it shows, so that the controls never move.
    auto* panel = new QWidget;
    panel->setFixedSize(kPictureSize + kFrameRoom);
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins({});
    panelLayout->addWidget(m_picture, 0, Qt::AlignTop | Qt::AlignHCenter);

    auto* controls = new QVBoxLayout;
    controls->addWidget(m_title);
    controls->addWidget(m_body, 1);
    auto* columns = new QHBoxLayout(this);
    columns->setSpacing(kGap);
    columns->addLayout(controls, 1);
    columns->addWidget(panel, 0, Qt::AlignTop);
}

void CTSWizPage::AdoptForm()
{
    m_title->setText(m_body->windowTitle());
    m_body->layout()->setContentsMargins({});
    m_body->setMinimumWidth(std::max(kMinBodyWidth, m_body->minimumSizeHint().width()));
}

void CTSWizPage::SetPicture(const QString& art, PictureFrame frame)
{
    SetPicture(ArtImage(art, {}, devicePixelRatioF()), frame);
}

void CTSWizPage::SetPicture(const QImage& image, PictureFrame frame)
{
    const QSize room = kPictureSize * image.devicePixelRatio();
    const bool fits = image.width() <= room.width() && image.height() <= room.height();
    m_picture->setPixmap(
        QPixmap::fromImage(fits ? image : image.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    const bool framed = frame == PictureFrame::Sunken && !image.isNull();
    m_picture->setFrameStyle(framed ? int{QFrame::StyledPanel} | QFrame::Sunken : QFrame::NoFrame);
}

CTSWizard::CTSWizard(const QString& caption, HelpTopic topic, QWidget* parent)
    : QWizard(parent ? parent : DialogOwner())
{
    setWindowTitle(caption);
    setWizardStyle(ClassicStyle);
    setOptions(IndependentPages | HaveFinishButtonOnEarlyPages | HaveNextButtonOnLastPage);
    setButtonLayout({Stretch, BackButton, NextButton, FinishButton, CancelButton});
    ConnectHelp(*this, topic);

    // QWizard goes back unchecked, and Finish on an earlier page would then accept a wrong entry.
    button(BackButton)->disconnect(this);
    connect(button(BackButton), &QAbstractButton::clicked, this, [this] {
        if (validateCurrentPage())
            back();
    });
    connect(this, &QWizard::currentIdChanged, this, [this] {
        if (auto* active = dynamic_cast<CTSWizPage*>(currentPage())) {
            active->OnSetActive();
            FocusChosenRadioButton(*active);
        }
    });
}

void CTSWizard::SetPicture(const QString& art, PictureFrame frame)
{
    const QImage image = ArtImage(art, {}, devicePixelRatioF());
    for (const int id : pageIds())
        if (auto* ours = dynamic_cast<CTSWizPage*>(page(id)))
            ours->SetPicture(image, frame);
}

void CTSWizard::SetFinishText(const QString& text)
{
    setButtonText(FinishButton, text);
}

void CTSWizard::setVisible(bool visible)
{
    // QWizard would open too small for its first page, and grow from page to page.
    if (visible) {
        const QSize around(2 * kGap, 3 * kGap + button(CancelButton)->sizeHint().height());
        for (const int id : pageIds())
            setMinimumSize(minimumSize().expandedTo(page(id)->minimumSizeHint() + around));
    }
    QWizard::setVisible(visible);
}

bool RefuseEntry(QWidget& control, const QString& message)
{
    ShowMessageBox(message);
    if (auto* edit = qobject_cast<QLineEdit*>(&control))
        edit->selectAll();
    control.setFocus();
    return false;
}

} // namespace tessaly

#include "shared/dialogs/about/about_dialog.h"

#include "resources/strings/about.h"
#include "shared/support/message_box.h"
#include "shared/support/resource_library.h"
#include "shared/support/version_info.h"
#include "ui_about_dialog.h"

namespace tessaly {
namespace {

constexpr QSize kIconSize{96, 96};
constexpr qreal kHeadingScale = 1.7;

class CDlgAboutInfo : public QDialog {
public:
    explicit CDlgAboutInfo(QWidget* parent) : QDialog(parent)
    {
        m_ui.setupUi(this);
        m_ui.icon->setPixmap(QApplication::windowIcon().pixmap(kIconSize, devicePixelRatio()));

        QFont heading = font();
        heading.setPointSizeF(fontInfo().pointSizeF() * kHeadingScale);
        heading.setBold(true);
        m_ui.productName->setFont(heading);

        if (const auto version = CFileVersionInfo::Load())
            ShowVersion(*version);
    }

private:
    void ShowVersion(const CFileVersionInfo& version)
    {
        setWindowTitle(FormatString(ids::AboutCaption, {version.fileDescription}));
        m_ui.productName->setText(version.productName);
        m_ui.description->setText(version.fileDescription);
        m_ui.version->setText(FormatString(ids::AboutVersion, {version.fileVersion, version.buildType}));
        m_ui.copyright->setText(version.legalCopyright);
        m_ui.trademarks->setText(version.legalTrademarks);
    }

    Ui::AboutDialog m_ui;
};

} // namespace

void ShowAbout(QWidget* parent)
{
    CDlgAboutInfo(parent ? parent : DialogOwner()).exec();
}

} // namespace tessaly

#include "shared/support/help.h"

#include "platform/desktop/desktop.h"
#include "resources/strings/general.h"
#include "shared/support/machine_settings.h"
#include "shared/support/messages.h"

#include <QDialogButtonBox>
#include <QShortcut>
#include <QUrl>
#include <QWizard>

namespace tessaly {
namespace {

constexpr char kGuide[] = "TSGuide.html";

QString g_helpFilePath;

} // namespace

void SetHelpFilePath()
{
    g_helpFilePath = FindInstalledFile(kGuide);
}

QString HelpFilePath()
{
    return g_helpFilePath;
}

bool ShowHelp(HelpTopic topic)
{
    return ShowHelpFile(HelpFilePath(), topic);
}

bool ShowHelpFile(const QString& path, HelpTopic topic)
{
    QUrl address = QUrl::fromLocalFile(path);
    if (topic != HelpTopic::Contents)
        address.setFragment(QString("topic-%1").arg(static_cast<int>(topic)));
    if (QFileInfo(path).isFile() && desktop::OpenAddress(address))
        return true;
    ReportMessage(ids::HelpFailed);
    return false;
}

void ConnectHelp(QWidget& dialog, HelpTopic topic)
{
    const auto show = [topic] {
        if (!ShowHelp(topic))
            ShowPendingMessage();
    };
    QObject::connect(new QShortcut(Qt::Key_F1, &dialog), &QShortcut::activated, &dialog, show);
    for (const QDialogButtonBox* buttons : dialog.findChildren<QDialogButtonBox*>())
        QObject::connect(buttons, &QDialogButtonBox::helpRequested, &dialog, show);
    if (const auto* wizard = qobject_cast<QWizard*>(&dialog))
        QObject::connect(wizard, &QWizard::helpRequested, &dialog, show);
}

} // namespace tessaly

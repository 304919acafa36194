#include "shared/support/mail.h"

#include "resources/strings/general.h"
#include "shared/support/machine_settings.h"
#include "shared/support/messages.h"
#include "shared/support/resource_library.h"
#include "shared/support/wait_cursor.h"

namespace tessaly {
namespace {

QString MakerAddress(const char* kind, int index)
{
    return MachineSettings().GetString("Maker", kind + QString::number(index));
}

} // namespace

bool SendMail(const desktop::Mail& mail)
{
    const WaitCursor waitCursor;
    const desktop::MailOutcome outcome = desktop::ComposeMail(mail);
    if (outcome == desktop::MailOutcome::Composing)
        return true;
    ReportMessage(outcome == desktop::MailOutcome::NoMailSupport ? ids::MailSupportMissing : ids::MailFailed);
    return false;
}

bool OpenWebPage(MakerPage page)
{
    const QString address = MakerAddress("WebPage", static_cast<int>(page));
    if (desktop::OpenAddress(QUrl(address)))
        return true;
    ReportMessageString(ids::AddressFailed, address);
    return false;
}

bool SendMakerMail(MakerMailbox mailbox)
{
    return SendMail({.address = MakerAddress("Mail", static_cast<int>(mailbox)),
                     .subject = LoadString(ids::ProductName)});
}

bool IsUrlHandlerAvailable()
{
    static const bool available = desktop::CanOpenAddresses();
    return available;
}

bool IsMapiAvailable()
{
    static const bool available = desktop::CanComposeMail();
    return available;
}

} // namespace tessaly

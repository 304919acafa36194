#include "platform/desktop/desktop.h"

#include "platform/base/nested_dispatch.h"

#include <QEventLoop>
#include <QProcess>
#include <QStandardPaths>

namespace tessaly::desktop {
namespace {

using namespace std::chrono_literals;

constexpr char kOpener[] = "xdg-open";
constexpr char kMailer[] = "xdg-email";

/// On some desktops the mailer lasts as long as the mail program does; a failure ends it at once.
constexpr auto kMailerPatience = 3s;

bool IsInstalled(const char* program)
{
    return !QStandardPaths::findExecutable(program).isEmpty();
}

QStringList MailerArguments(const Mail& mail)
{
    QStringList arguments{"--utf8"};
    if (!mail.subject.isEmpty())
        arguments << "--subject" << mail.subject;
    if (!mail.text.isEmpty())
        arguments << "--body" << mail.text;
    for (const QString& path : mail.attachments)
        arguments << "--attach" << QFileInfo(path).absoluteFilePath();
    // Encoded, a recipient can pass neither for an option nor for further fields.
    const QString recipient = mail.address.isEmpty() ? mail.name : mail.address;
    return arguments << "mailto:" + QUrl::toPercentEncoding(recipient, "@");
}

} // namespace

bool CanOpenAddresses()
{
    return IsInstalled(kOpener);
}

bool OpenAddress(const QUrl& address)
{
    // An address starts with its scheme, so it is never taken for an option.
    return address.isValid() && !address.isRelative() &&
           QProcess::startDetached(kOpener, {address.toString(QUrl::FullyEncoded)});
}

bool OpenFile(const QString& path)
{
    const QFileInfo file(path);
    return file.exists() && OpenAddress(QUrl::fromLocalFile(file.absoluteFilePath()));
}

bool CanComposeMail()
{
    return IsInstalled(kMailer);
}

MailOutcome ComposeMail(const Mail& mail)
{
    if (!CanComposeMail())
        return MailOutcome::NoMailSupport;

    auto mailer = std::make_unique<QProcess>();
    mailer->setProcessChannelMode(QProcess::ForwardedChannels);
    mailer->setStandardInputFile(QProcess::nullDevice());
    mailer->start(kMailer, MailerArguments(mail));
    if (!mailer->waitForStarted())
        return MailOutcome::Failed;

    QEventLoop loop;
    QObject::connect(mailer.get(), &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(kMailerPatience, &loop, &QEventLoop::quit);
    const NestedDispatch holdBackQueuedMessages;
    loop.exec(QEventLoop::ExcludeUserInputEvents);

    if (mailer->state() == QProcess::Running) {
        // Destroying the object would end the program with the user's draft in it.
        QProcess* const running = mailer.release();
        QObject::connect(running, &QProcess::finished, running, &QObject::deleteLater);
        return MailOutcome::Composing;
    }
    if (mailer->exitStatus() == QProcess::NormalExit && mailer->exitCode() == 0)
        return MailOutcome::Composing;
    return MailOutcome::Failed;
}

} // namespace tessaly::desktop

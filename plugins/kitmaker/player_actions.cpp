#include "plugins/kitmaker/player_actions.h"

#include "plugins/kitmaker/details_dialog.h"
#include "plugins/kitmaker/program_copy.h"
#include "plugins/kitmaker/strings.h"
#include "shared/support/art.h"
#include "shared/support/file_dialogs.h"
#include "shared/support/mail.h"
#include "shared/support/message_box.h"
#include "shared/support/resource_library.h"
#include "ui_player_actions.h"

#include <QDir>
#include <QProcess>

namespace tessaly {
namespace {

constexpr qint64 kKB = 1024;
constexpr int kIconSize = 48;
constexpr const char* kProgramExtension = "run";

QString SizeText(qint64 bytes)
{
    return QString::number((bytes + kKB - 1) / kKB);
}

QString SummaryText(int pictureCount, qint64 fileBytes)
{
    if (pictureCount < 2)
        return FormatString(plugin_ids::PlayerContainsOnePicture, {SizeText(fileBytes)});
    return FormatString(plugin_ids::PlayerContainsPictures,
                        {QString::number(pictureCount), SizeText(fileBytes)});
}

/// A failure with the system's reason, at once: through the queue, whose inserts bound and clean that reason.
void ShowNow(StringId id, std::initializer_list<MessageInsert> inserts)
{
    ReportMessageInserts(id, Severity::Warning, inserts);
    ShowPendingMessage();
}

/// Where the last Save went, while this program runs.
QString& SaveFolder()
{
    static QString folder;
    return folder;
}

QString StartFolder()
{
    return QFileInfo(SaveFolder()).isDir() ? SaveFolder() : QDir::homePath();
}

class CDlgPlayerActions : public QDialog {
public:
    CDlgPlayerActions(const BuiltPlayer& built, QWidget* parent)
        : QDialog(parent), m_built(built), m_ui(std::make_unique<Ui::PlayerActionsDialog>())
    {
        m_ui->setupUi(this);
        m_ui->icon->setPixmap(Icon("portable_player").pixmap(kIconSize));
        m_ui->summary->setText(SummaryText(built.pictureCount, QFileInfo(built.path).size()));
        m_ui->mail->setEnabled(IsMapiAvailable());
        connect(m_ui->preview, &QPushButton::clicked, this, &CDlgPlayerActions::Preview);
        connect(m_ui->save, &QPushButton::clicked, this, &CDlgPlayerActions::Save);
        connect(m_ui->mail, &QPushButton::clicked, this, &CDlgPlayerActions::Mail);
        connect(m_ui->details, &QPushButton::clicked, this, [this] { ShowDetails(m_built, this); });
    }

    PackageUse Use() const { return m_handed ? PackageUse::Handed : PackageUse::Private; }

private:
    /// The package runs by itself, with no arguments and no shell between.
    void Preview()
    {
        QProcess player;
        player.setProgram(m_built.path);
        if (player.startDetached())
            m_handed = true;
        else
            ShowNow(plugin_ids::PreviewFailed, {player.errorString()});
    }

    void Save()
    {
        const auto target =
            AskSaveFileName({.filter = LoadString(plugin_ids::ProgramFilter),
                             .path = QDir(StartFolder()).filePath(LoadString(plugin_ids::DefaultFileName)),
                             .defaultExtension = kProgramExtension,
                             .parent = this});
        if (!target)
            return;
        SaveFolder() = QFileInfo(*target).path();
        if (const auto failure = CopyAsProgram(m_built.path, *target))
            ShowNow(plugin_ids::SaveFailed, {QDir::toNativeSeparators(*target), *failure});
    }

    /// The mail program asks for the address. It reads the attachment when it likes, so the file must stay.
    void Mail()
    {
        const desktop::Mail mail{.subject = LoadString(plugin_ids::MailSubject),
                                 .text = "\n \n" + LoadString(plugin_ids::MailRunPlayer) + '\n' +
                                         LoadString(plugin_ids::MailRunsOn) + '\n' +
                                         LoadString(plugin_ids::MailSaveAndRun),
                                 .attachments = {m_built.path}};
        if (SendMail(mail))
            m_handed = true;
        else
            ShowPendingMessage();
    }

    const BuiltPlayer& m_built;
    std::unique_ptr<Ui::PlayerActionsDialog> m_ui;
    bool m_handed = false;
};

} // namespace

PackageUse ShowPlayerActions(const BuiltPlayer& built, QWidget* parent)
{
    CDlgPlayerActions dialog(built, parent);
    dialog.exec();
    return dialog.Use();
}

} // namespace tessaly

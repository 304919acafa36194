#include "shared/dialogs/associate/associate_dialog.h"

#include "platform/base/errors.h"
#include "platform/imaging/codec.h"
#include "resources/strings/associations.h"
#include "resources/strings/formats.h"
#include "resources/strings/general.h"
#include "shared/associations/associations.h"
#include "shared/picture/format_table.h"
#include "shared/support/help.h"
#include "shared/support/message_box.h"
#include "shared/support/resource_library.h"
#include "shared/support/wait_cursor.h"
#include "ui_associate_dialog.h"

#include <map>

namespace tessaly {
namespace {

constexpr HelpTopic kAssociateHelp{17778};

/// Each extension with the description of the first format that has it. The editor can't open a file of a
/// format that it can't read, so such a format is not offered.
std::map<QString, QString> DescribeExtensions()
{
    std::map<QString, QString> descriptions;
    for (const PicFormatEntry& entry : PicFormatTable()) {
        if (!imaging::CanDecode(entry.format))
            continue;
        QList<StringId> extensions{entry.extension};
        if (entry.format == imaging::Format::Jpeg)
            extensions << ids::ExtensionJpegLong << ids::ExtensionJpegShort;
        if (entry.format == imaging::Format::Tiff)
            extensions << ids::ExtensionTiffLong;
        for (const StringId extension : extensions)
            descriptions.try_emplace(LoadString(extension),
                                     LoadString(entry.description).section(" (", 0, 0));
    }
    return descriptions;
}

QByteArray EditorIconSvg()
{
    QFile file(":/art/icons/retouch.svg");
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

CDlgAssociate::CDlgAssociate(QWidget* parent)
    : QDialog(parent ? parent : DialogOwner()), m_ui(std::make_unique<::Ui::AssociateDialog>())
{
    m_ui->setupUi(this);
    ConnectHelp(*this, kAssociateHelp);
    for (const auto& [extension, description] : DescribeExtensions()) {
        const PictureType* type = FindPictureType(extension);
        const Entry entry{new QTreeWidgetItem(m_ui->types, {extension, description}), type,
                          IsAssociated(*type)};
        entry.item->setCheckState(0, entry.wasAssociated ? Qt::Checked : Qt::Unchecked);
        m_entries.push_back(entry);
    }
    connect(m_ui->types, &QTreeWidget::itemChanged, this, &CDlgAssociate::CheckSameType);
}

CDlgAssociate::~CDlgAssociate() = default;

void CDlgAssociate::CheckSameType(QTreeWidgetItem* changed)
{
    const PictureType* type = FindPictureType(changed->text(0));
    for (const Entry& entry : m_entries) {
        if (entry.type == type)
            entry.item->setCheckState(0, changed->checkState(0));
    }
}

void CDlgAssociate::accept()
{
    try {
        ApplyChanges();
    } catch (const Error&) {
        ReportMessage(ids::CannotAssociateFiles);
    }
    QDialog::accept();
}

/// A type with several extensions is met several times, which changes nothing after the first.
void CDlgAssociate::ApplyChanges() const
{
    const WaitCursor busy;
    AssociationChanges changes;
    for (const Entry& entry : m_entries) {
        const bool wanted = entry.item->checkState(0) == Qt::Checked;
        if (wanted && !entry.wasAssociated)
            changes.Associate(*entry.type, LoadString(ids::RetouchProgramName), EditorIconSvg());
        else if (!wanted && entry.wasAssociated)
            changes.Undo(*entry.type);
    }
}

} // namespace tessaly

#include "plugins/inet/search_interrupted.h"

#include "plugins/inet/strings.h"
#include "shared/support/resource_library.h"
#include "ui_search_interrupted.h"

namespace tessaly::inet {
namespace {

/// Each plug-in that shows the prompt names the Skip button in its own table under this id.
constexpr StringId kOwnSkipText{1027};

QString SkipText(StringId skipTextId)
{
    return LoadString(skipTextId != StringId::None ? skipTextId : kOwnSkipText);
}

} // namespace

InterruptAnswer AskSearchInterrupted(QWidget* parent, bool itemMode, StringId textId, const QString& insert,
                                     StringId skipTextId)
{
    QDialog dialog(parent);
    ::Ui::SearchInterruptedDialog ui;
    ui.setupUi(&dialog);
    ui.prompt->setText(
        FormatString(textId != StringId::None ? textId : inet_ids::SearchInterrupted, {insert}));
    ui.skipButton->setEnabled(itemMode);
    if (const QString text = SkipText(skipTextId); !text.isEmpty())
        ui.skipButton->setText(text);
    QObject::connect(ui.skipButton, &QPushButton::clicked, &dialog,
                     [&] { dialog.done(static_cast<int>(InterruptAnswer::Skip)); });
    QObject::connect(ui.stopButton, &QPushButton::clicked, &dialog,
                     [&] { dialog.done(static_cast<int>(InterruptAnswer::Stop)); });
    dialog.setFixedSize(dialog.sizeHint());
    switch (dialog.exec()) {
    case static_cast<int>(InterruptAnswer::Skip):
        return InterruptAnswer::Skip;
    case static_cast<int>(InterruptAnswer::Stop):
        return InterruptAnswer::Stop;
    default:
        return InterruptAnswer::Continue;
    }
}

} // namespace tessaly::inet

#include "plugins/framework/plugin_wizard.h"

#include "shared/support/file_dialogs.h"

#include <QAbstractButton>
#include <QLineEdit>

namespace tessaly {

void ConnectBrowseButton(QAbstractButton& button, QLineEdit& folder)
{
    QObject::connect(&button, &QAbstractButton::clicked, &folder, [&folder] {
        if (const auto chosen = AskFolder({.path = TypedFolder(folder), .parent = folder.window()})) {
            folder.setText(*chosen);
            folder.setFocus();
        }
    });
}

QString TypedFolder(const QLineEdit& folder)
{
    QString text = folder.text();
    if (text == "~" || text.startsWith("~/"))
        text.replace(0, 1, QDir::homePath());
    return QDir::cleanPath(QDir::home().absoluteFilePath(text));
}

} // namespace tessaly

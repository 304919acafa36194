#pragma once

// Teaching the user's desktop a type of file, through shared-mime-info and a desktop entry.

#include <QByteArray>
#include <QStringList>

namespace tessaly::desktop {

struct FileType {
    QString mimeType;
    QString extension; ///< without the dot
    QString description;
    QByteArray iconSvg;
    int weight = 60; ///< against other types with this extension, whose usual weight is 50
};

struct FileOpener {
    QString id; ///< names the desktop entry: "org.velmora.Tessaly.Library"
    QString name;
    QStringList command; ///< the program and the arguments that come before the file's path
    QByteArray iconSvg;
};

/// Changes to what the desktop knows; its indexes are brought up to date once, at the end. Members write only
/// what has changed, and throw Error.
class Registration {
public:
    Registration() = default;
    ~Registration();
    Q_DISABLE_COPY_MOVE(Registration)

    void AddType(const FileType& type);
    void RemoveType(const QString& mimeType);
    void AddOpener(const QString& mimeType, const FileOpener& opener);
    void RemoveOpener(const QString& id);

private:
    bool m_typesChanged = false;
    bool m_openersChanged = false;
};

/// Whether the opener's desktop entry is there, and runs this very command.
bool IsOpenerRegistered(const FileOpener& opener);

/// Writes only what has changed, so it may be called at every start. Throws Error.
void RegisterFileType(const FileType& type, const FileOpener& opener);

} // namespace tessaly::desktop

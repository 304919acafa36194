#pragma once

#include "shared/plugin_api/plugins.h"

#include <QWidget>

namespace Ui {
class StoragePanel;
}

namespace tessaly {

struct StorageOptions {
    /// The album keeps references to files; otherwise the pictures go into its database.
    bool storeFileRefs = true;
    bool storeThumbnails = true;
};

/// Where a picture source asks for the album to load into, and for how the pictures are stored.
class StoragePanel : public QWidget {
public:
    explicit StoragePanel(QWidget* parent = nullptr);
    ~StoragePanel() override;

    void Fill(const PITargetOffer& offer, const StorageOptions& options);

    /// Whether an album is named; if not, the user is told.
    bool Validate();

    StorageOptions Options() const;
    /// The user's album, with the description if it is a new one.
    PIConfiguration Configuration(const QString& description, const QVariantMap& parameters) const;

private:
    bool IsNew() const;
    QString AlbumName() const;

    std::unique_ptr<::Ui::StoragePanel> m_ui;
    bool m_allowChoice = false;
};

} // namespace tessaly

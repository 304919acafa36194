#pragma once

// What one publishing run has settled and written so far, shared by the pages, the images and the upload.

#include "plugins/netpublish/web_publish_settings.h"

#include <QHash>
#include <QStringList>

#include <map>

namespace tessaly {

/// File names, without a folder, of the images that dress the pages; empty when the style has none.
struct SiteImages {
    QString background;
    QString prevButton;
    QString nextButton;
    QString indexButton;
    QString decoration;
};

struct WebSite {
    const CWebPublishSettings& settings;
    WebStyle style;
    QString albumName;
    QString outputFolder; ///< ends in "/"
    QString generator;
    /// The names of the data fields, when more than one is written.
    std::map<PIField, QString> fieldNames;
    SiteImages images;

    /// In the order written; the upload sends them in that order.
    QStringList pageNames;
    QStringList imageNames;
    /// Picture id to its page, for the links of the index pages.
    QHash<QString, QString> pageOfPicture;
};

/// The files of one pass: picture pages, or the pages of small pictures.
struct PublishPass {
    QString pageNameFormat; ///< "%1" is the page's number
    QString imageNameFormat;
    bool indexPass = false;

    QString PageName(int number) const { return pageNameFormat.arg(number); }
};

PublishPass PicturePass();
PublishPass TablePass();
PublishPass IndexPass();

} // namespace tessaly

#pragma once

#include "plugins/netpublish/web_style.h"
#include "shared/plugin_api/album.h"

#include <vector>

namespace tessaly {

enum class WebLayout { OneLargePicture = 0, ManySmallPictures = 1, IndexWithLinks = 2 };

/// The user's choices for one publishing run, kept from run to run in the section "Settings" of the
/// module's profile. The FTP password is never stored, and addresses are stored without one.
struct CWebPublishSettings {
    static constexpr int kMaxFields = 9;

    bool selectAll = true; ///< false: only the selected pictures
    QString title;
    QString description;

    WebLayout layout = WebLayout::OneLargePicture;
    /// The data fields written below a large picture; the default is the description.
    std::vector<PIField> fields{PIField::Description};

    int style = 0; ///< 0 to 10, or kCustomStyle
    QString customBackgroundFile;
    bool customBold = false;
    QRgb customTextColor = qRgb(0, 0, 0);
    QRgb customLinkColor = qRgb(0, 0, 0xFF);
    QRgb customVisitedLinkColor = qRgb(0x80, 0, 0x80);

    bool addBorders = true;
    bool shrinkPictures = true;

    bool publishFtp = true;
    QString ftpAddress;
    QString ftpUser;
    QString ftpPassword;
    QString httpAddress;

    bool viewWithBrowser = true;
    bool makeShortcut = true;

    bool OnePicturePerPage() const { return layout != WebLayout::ManySmallPictures; }
    bool MakeIndexPages() const { return layout == WebLayout::IndexWithLinks; }

    /// The table's row, or the custom one made of the custom values.
    WebStyle GetStyle() const;
    bool IsBoldText() const { return GetStyle().boldText; }

    void Load();
    void Save() const;
};

} // namespace tessaly

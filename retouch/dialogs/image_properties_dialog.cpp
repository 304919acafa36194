#include "retouch/dialogs/image_properties_dialog.h"

#include "resources/strings/album_dialogs.h"
#include "resources/strings/retouch.h"
#include "shared/picture/color_text.h"
#include "shared/picture/format_table.h"
#include "shared/support/locale_numbers.h"
#include "shared/support/resource_library.h"
#include "ui_image_properties_dialog.h"

namespace tessaly {
namespace {

QString PlaceText(const PictureOrigin& origin)
{
    if (origin.IsFromFile())
        return origin.file.path;
    return LoadString(origin.IsFromDatabase() ? ids::DatabaseLocation : ids::MemoryLocation);
}

QString SizeText(const CImageInfo& info, const PictureOrigin& origin)
{
    if (info.fileSize)
        return FormatByteSize(*info.fileSize);
    return LoadString(origin.IsFromDatabase() ? ids::NotYetSavedToDatabase : ids::NotYetSavedToDisk);
}

void ShowShortened(QLabel& label, const QString& text, int width)
{
    label.setText(label.fontMetrics().elidedText(text, Qt::ElideMiddle, width));
    if (label.text() != text)
        label.setToolTip("<p>" + text.toHtmlEscaped() + "</p>");
}

} // namespace

CDlgImageProperties::CDlgImageProperties(QSize size, const CImageInfo& info, const PictureOrigin& origin,
                                         QWidget* parent)
    : QDialog(parent)
{
    ::Ui::ImagePropertiesDialog ui;
    ui.setupUi(this);

    const SaveOptions& options = info.options;
    ShowShortened(*ui.name, info.name, ui.storedIn->minimumWidth());
    ShowShortened(*ui.storedIn, PlaceText(origin), ui.storedIn->minimumWidth());
    ui.size->setText(SizeText(info, origin));
    ui.width->setText(FormatString(ids::SizeInPixels, {QString::number(size.width()) + ' '}));
    ui.height->setText(FormatString(ids::SizeInPixels, {QString::number(size.height())}));
    ui.format->setText(GetFormatDescription(options.format));
    ui.colors->setText(GetColorText(options.bitsPerPixel, options.format));
    ui.interlaced->setChecked(options.interlaced || options.progressive);
    ui.transparency->setChecked(options.transparentColor.has_value());
    for (QCheckBox* box : {ui.interlaced, ui.transparency})
        box->setAttribute(Qt::WA_TransparentForMouseEvents);
}

} // namespace tessaly

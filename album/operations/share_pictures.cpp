#include "album/operations/share_pictures.h"

#include "platform/desktop/wallpaper.h"
#include "resources/strings/album.h"
#include "resources/strings/album_operations.h"
#include "shared/dialogs/picture/save_picture_dialog.h"
#include "shared/support/background_work.h"
#include "shared/support/file_names.h"
#include "shared/support/mail.h"
#include "shared/support/messages.h"
#include "shared/support/wait_cursor.h"
#include "shared/transfer/picture_files.h"

#include <QStandardPaths>

namespace tessaly {
namespace {

constexpr char kWallpaperName[] = "Tessaly Wallpaper.bmp";

/// As stored, but a link leads to where its file is now: only the main thread can ask the user for it.
std::optional<CPicture> OpenPicture(const CAlbumDoc& doc, const QString& picId)
{
    auto picture = doc.LoadPicture(picId);
    if (picture && picture->Storage() == PicStorage::Linked) {
        if (const auto link = picture->FindLinkedFile())
            picture->SetLinkedFile(*link);
        else
            picture.reset();
    }
    if (!picture)
        ReportMessage(ids::FailedToOpenPicture);
    return picture;
}

QString ProposedFileName(const CAlbumDoc& doc, const QString& picId, imaging::Format format)
{
    const QString name = MakeFileName(doc.GetPicInfo(picId).value_or(CPicInfo()).name, '-');
    return name.isEmpty() ? name : name + '.' + GetFileNameExtension(format).toLower();
}

bool Save(CPicture picture, const PictureSaveChoice& choice)
{
    const int depth = choice.options.bitsPerPixel;
    const bool reduced =
        depth > 0 && depth < picture.GetBitsPerPixel() && !IsLossyFormat(choice.options.format);
    return (!reduced || picture.SetColorDepth(depth, choice.Conversion())) &&
           picture.SaveFileWithOptions(choice.path, choice.options);
}

} // namespace

bool SaveToFile(CAlbumDoc& doc, const QString& picId, QWidget* parent)
{
    auto picture = OpenPicture(doc, picId);
    if (!picture)
        return false;
    std::optional<PictureSaveChoice> start;
    if (!RunInBackground([&] { return (start = GetPictureSaveDefaults(*picture)).has_value(); })) {
        ReportMessage(ids::FailedToOpenPicture);
        return false;
    }
    start->path = ProposedFileName(doc, picId, start->options.format);
    const auto choice = DoSavePictureDialog(*picture, *start, parent);
    return choice && RunInBackground([&] { return Save(*picture, *choice); });
}

bool SendPictures(CAlbumDoc& doc, const QStringList& picIds)
{
    const WaitCursor busy;
    desktop::Mail mail;
    QStringList paragraphs;
    for (const QString& picId : picIds) {
        const CPicInfo info = doc.GetPicInfo(picId).value_or(CPicInfo());
        const auto picture = OpenPicture(doc, picId);
        const auto file = picture ? FileOfPicture(*picture, info.name) : std::nullopt;
        if (!file)
            return false;
        if (mail.attachments.isEmpty())
            mail.subject = info.name;
        mail.attachments << *file;
        paragraphs << " \n" + info.name + '\n' + (info.description.isEmpty() ? "" : info.description + '\n');
    }
    mail.text = paragraphs.join('\n');
    return !picIds.isEmpty() && SendMail(mail);
}

bool SetAsWallpaper(CAlbumDoc& doc, const QString& picId)
{
    constexpr int kScreenDepth = 24;

    const QDir folder(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    const QString path = folder.filePath(kWallpaperName);
    folder.mkpath(".");
    auto picture = OpenPicture(doc, picId);
    if (!picture ||
        !RunInBackground([&] { return picture->SaveFile(path, imaging::Format::Bmp, kScreenDepth); }))
        return false;

    const desktop::WallpaperOutcome outcome = desktop::SetWallpaper(path);
    if (outcome == desktop::WallpaperOutcome::Failed)
        ReportMessage(ids::WallpaperFailed);
    return outcome == desktop::WallpaperOutcome::Set;
}

} // namespace tessaly

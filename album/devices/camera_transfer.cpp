#include "album/devices/camera_transfer.h"

#include "album/dialogs/load_picture_dialog.h"
#include "resources/strings/album.h"
#include "resources/strings/album_operations.h"
#include "resources/strings/devices.h"
#include "resources/strings/picture.h"
#include "shared/database/dates.h"
#include "shared/database/reporting.h"
#include "shared/picture/format_table.h"
#include "shared/picture/imaging_error.h"
#include "shared/support/background_work.h"
#include "shared/support/resource_library.h"

#include <QRegularExpression>
#include <QTemporaryDir>

namespace tessaly {
namespace {

constexpr QSize kPreviewSize(320, 240);
constexpr QSize kFullSize(0, 0);
constexpr int kTurnedDepth = 24;
constexpr int kTurnedQuality = 10;

/// How a picture turned in the preview is saved back: a JPEG file, with Exif data or without, as a plain
/// JPEG. A picture of another kind keeps its format, so that its file stays what its name says and loses
/// nothing.
struct TurnedForm {
    imaging::Format format = imaging::Format::Jpeg;
    int depth = kTurnedDepth;
    int quality = kTurnedQuality;
};

TurnedForm TurnedFormOf(const QString& path)
{
    const imaging::FileInfo info = imaging::ReadFileInfoAt(path);
    const imaging::Format own = NormalizeFormatCode(info.format);
    if (own == imaging::Format::Jpeg || own == imaging::Format::ExifJpeg ||
        !CanSaveFormatDepth(own, info.bitsPerPixel))
        return {};
    return {own, info.bitsPerPixel, IsQualityFormat(own) ? kTurnedQuality : 0};
}

/// The extension of the camera's file name, as it is written there; empty when it has none that is a few
/// letters and digits alone, and the file then takes its format's.
QString ExtensionOf(const QString& cameraName)
{
    static const QRegularExpression kPlain(QRegularExpression::anchoredPattern("[A-Za-z0-9]{1,8}"));
    const QString suffix = QFileInfo(cameraName).suffix();
    return kPlain.match(suffix).hasMatch() ? suffix : QString();
}

/// Members throw Error when the camera program does, and UserAbort after any other failure.
class CameraTransfer {
public:
    CameraTransfer(DeviceTransfer& transfer, const CPicLoadOptions& options)
        : m_transfer(transfer), m_progress(transfer.Progress()), m_keepAsFiles(options.keepAsFiles),
          m_preview(options.preview)
    {
    }

    ~CameraTransfer()
    {
        const MessageCapture silence;
        if (m_open)
            Reported([&] { return m_program.CloseSession(m_session); });
    }

    Q_DISABLE_COPY_MOVE(CameraTransfer)

    /// A failure shows its reason alone; one that has none to give says where the transfer stopped.
    Result Run(CCameraDriver& driver, CameraChoice choice)
    {
        MessageRecords reasons;
        Result result = S_OK;
        {
            MessageCapture capture;
            result = Transfer(driver, choice);
            reasons = capture.Take();
        }
        const bool unexplained =
            Failed(result) && result != E_CANCELLED && result != E_ALBUM_BUSY && reasons.empty();
        PostMessageRecords(std::move(reasons));
        if (unexplained)
            ReportMessage(m_open ? ids::CameraTransferFailed : ids::CannotConnectToCamera);
        return result;
    }

private:
    Result Transfer(CCameraDriver& driver, CameraChoice choice)
    {
        try {
            m_program = driver.Connect();
            if (m_progress.IsCancelled())
                return E_CANCELLED;
            Open(choice);
            return m_progress.IsCancelled() ? E_CANCELLED : LoadAll();
        } catch (const UserAbort&) {
            return E_FAIL;
        } catch (const Error& error) {
            // The camera program's own words don't name it. Before the camera is open, all that is told is
            // that there is none to talk to.
            if (m_open || error.Code() == E_SERVER_NOT_ANSWERING)
                return ReportException(error,
                                       m_open ? ids::CameraTransferFailed : ids::CannotConnectToCamera);
            return error.Code();
        }
    }

    static void Require(bool succeeded)
    {
        if (!succeeded)
            throw UserAbort();
    }

    void Open(CameraChoice choice)
    {
        m_progress.SetStatusId(ids::ConnectingToCamera);
        m_session = m_program.CreateSession(choice.port, choice.camera);
        m_open = m_session >= 0 && Succeeded(m_program.OpenSession(m_session));
        Require(m_open);
    }

    Result LoadAll()
    {
        m_deviceName = m_program.GetDeviceName(m_session);
        const int count = m_program.GetPictureCount(m_session);
        Require(count >= 0 && m_scratch.isValid());
        if (count == 0) {
            ReportMessage(ids::CameraIsEmpty);
            return S_FALSE;
        }
        if (const Result folder = m_transfer.PrepareFolder(); Failed(folder))
            return folder;

        m_progress.SetRange(0, count);
        for (int index = 0; index < count; ++index) {
            m_progress.SetStatus(
                FormatString(ids::LoadingPictureOf, {QString::number(index + 1), QString::number(count)}));
            if (m_progress.IsCancelled() || !Load(index))
                return E_CANCELLED;
            m_progress.SetPos(index + 1);
        }
        return S_OK;
    }

    /// False when the user wants no more.
    bool Load(int index)
    {
        const QDateTime taken = FromDayNumber(m_program.GetPictureDate(m_session, index));
        const QString extension = m_keepAsFiles ? ExtensionOf(PictureName(index)) : QString();
        LoadPictureFields fields;
        if (m_preview) {
            CDlgLoadPicture dialog(Fetch(index, kPreviewSize), index + 1, Rotation::Allowed, &m_progress);
            const LoadPictureAnswer answer = dialog.DoModal();
            if (answer == LoadPictureAnswer::No || answer == LoadPictureAnswer::NoToAll)
                return answer == LoadPictureAnswer::No;
            m_preview = answer != LoadPictureAnswer::YesToAll;
            fields = dialog.GetFields();
        }

        const CPicture picture = Fetch(index, kFullSize, fields.angle);
        if (m_progress.IsCancelled())
            return false;
        const QDateTime date = taken.isValid() ? taken : QDateTime::currentDateTime();
        Require(m_transfer.Add(picture,
                               {.dateCreated = date,
                                .dateModified = date,
                                .source = m_deviceName,
                                .name = fields.name,
                                .description = fields.description},
                               extension));
        return true;
    }

    /// Empty when the camera program doesn't tell it: a camera need not, and its file then takes its format's
    /// extension.
    QString PictureName(int index) const
    {
        try {
            return m_program.GetPictureName(m_session, index);
        } catch (const Error&) {
            return {};
        }
    }

    /// By way of a private folder, so that the album's own never holds half a picture.
    CPicture Fetch(int index, QSize size, int angle = 0)
    {
        const QString path = m_scratch.filePath("picture");
        QFile::remove(path);
        Require(Succeeded(m_program.SavePicture(m_session, index, static_cast<short>(size.width()),
                                                static_cast<short>(size.height()), path)));
        const auto turn = [&] {
            const TurnedForm form = TurnedFormOf(path);
            CPicture turned;
            return turned.LoadFile(path) && turned.Rotate(angle) &&
                   turned.SaveFile(path, form.format, form.depth, form.quality);
        };
        const auto load = [&](CPicture& picture) {
            return picture.LoadFileKeepCompressed(path, !m_keepAsFiles) &&
                   (picture.IsCompressedOrLinked() || picture.PrepareForStorage());
        };
        CPicture picture;
        Require(RunInBackground([&] {
            // What the camera delivered is told by its number and the reason it is no picture.
            if (!load(picture)) {
                ReportImagingError(picture.LastResult(), ids::ErrorReadingImage,
                                   FormatString(ids::PictureNumber, {QString::number(index + 1)}));
                return false;
            }
            return angle == 0 || (turn() && load(picture));
        }));
        return picture;
    }

    DeviceTransfer& m_transfer;
    CDlgProgress& m_progress;
    bool m_keepAsFiles;
    bool m_preview;
    automation::CameraProxy m_program;
    int m_session = 0;
    bool m_open = false;
    QString m_deviceName;
    QTemporaryDir m_scratch;
};

} // namespace

Result LoadFromCameraNow(CAlbumDoc& doc, CCameraDriver& driver, CameraChoice choice,
                         const CPicLoadOptions& options)
{
    return DeviceTransfer::Run(
        doc, options, ids::LookingForDevices, CountReport::AfterSuccess,
        [&](DeviceTransfer& transfer) { return CameraTransfer(transfer, options).Run(driver, choice); });
}

} // namespace tessaly

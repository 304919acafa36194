#include "plugins/export/export_engine.h"

#include "plugins/export/strings.h"
#include "plugins/framework/ordered_jobs.h"
#include "shared/picture/file_blocks.h"
#include "shared/picture/format_table.h"
#include "shared/support/file_names.h"
#include "shared/support/resource_library.h"

namespace tessaly {
namespace {

using imaging::Format;

constexpr int kStepsPerPicture = 2;

/// One picture on its way to a file.
struct Job {
    QString name;
    PIPicturePtr picture;
    /// Without bytes the picture is to be converted.
    IPIPicture::FileData file;
    QString path;
    bool failed = false;
    MessageRecords messages;
};

/// Does one step of a job that has not failed yet, on any thread.
template <typename Step>
Job Advance(Job job, Step step)
{
    if (job.failed)
        return job;
    MessageCapture capture;
    try {
        job.failed = !step(job);
    } catch (const std::exception& exception) {
        ReportException(exception);
        job.failed = true;
    }
    if (job.failed)
        job.messages = capture.Take();
    return job;
}

/// The variants of a JPEG format differ only in their sampling, which is no reason to compress a picture
/// again.
Format FamilyOf(Format format)
{
    if (format == Format::Jpeg444 || format == Format::Jpeg420)
        return Format::Jpeg;
    if (format == Format::TiffJpeg444 || format == Format::TiffJpeg420)
        return Format::TiffJpeg;
    if (format == Format::ExifJpeg420)
        return Format::ExifJpeg;
    return format;
}

/// Whether a picture held in `held` is written as it is when `wanted` is asked for. A JPEG with Exif data
/// and one without are formats of their own, which a picture changes only by being converted.
bool Serves(Format held, Format wanted)
{
    return FamilyOf(held) == FamilyOf(wanted);
}

/// Settles the form of the file.
bool Prepare(Job& job, const ExportSettings& settings)
{
    IPIPicture& picture = *job.picture;
    if (settings.type == ExportType::AutoCompress && Failed(Reported(picture, picture.CompactForStorage())))
        return false;
    if (settings.type == ExportType::Convert) {
        const auto depth = Reported(picture, picture.GetBitsPerPixel());
        if (!depth)
            return false;
        job.file.format = settings.format;
        if (depth.value != settings.bitDepth || !Serves(picture.GetFileFormat().value, settings.format))
            return true;
    }
    const auto stored = Reported(picture, picture.SaveToMemory(IPIPicture::Block::GiveUp));
    job.file = stored.value;
    return Succeeded(stored.result);
}

bool Write(Job& job, const ExportSettings& settings)
{
    const PIPicturePtr picture = std::move(job.picture);
    if (!job.file.bytes.isEmpty())
        return WriteGlobalToFile(job.path, std::exchange(job.file.bytes, {}));
    return Succeeded(Reported(
        *picture, picture->SaveFile(job.path, settings.format, settings.bitDepth, settings.quality)));
}

/// Pictures are prepared and written on other cores. Between the two they get their names here, in the
/// album's order.
class Exporter {
public:
    Exporter(const ExportSettings& settings, IPlugInAlbum& album) : m_settings(settings), m_album(album) {}

    Result Run(const std::vector<PIAlbumItemPtr>& items)
    {
        m_progress.Create(m_album.GetParentWindow());
        m_progress.SetStatus(FormatString(plugin_ids::WritingFiles, {m_settings.folder}));
        m_progress.SetRange(0, kStepsPerPicture * static_cast<int>(items.size()));

        for (auto item = items.begin(); item != items.end() && !m_progress.IsCancelled(); ++item) {
            if (m_preparing.IsFull())
                StartWriting(m_preparing.Take());
            StartPreparing(**item);
        }
        while (!m_preparing.IsEmpty())
            StartWriting(m_preparing.Take());
        while (!m_writing.IsEmpty())
            Finish(m_writing.Take());

        const bool stopped = m_progress.IsCancelled();
        m_progress.DestroyWindow();
        ReportOutcome();
        if (stopped)
            return E_ABORT;
        return m_written > 0 && m_failed == 0 ? S_OK : S_FALSE;
    }

private:
    void StartPreparing(IPIAlbumItem& item)
    {
        const Job fetched = Advance({.name = item.GetName().value}, [&](Job& job) {
            job.picture = Reported(item, item.GetPicture()).value;
            return job.picture != nullptr;
        });
        m_preparing.Start(InBackground(fetched, Prepare));
    }

    void StartWriting(Job prepared)
    {
        if (m_writing.IsFull())
            Finish(m_writing.Take());
        m_progress.StepIt();
        if (!m_progress.IsCancelled())
            m_writing.Start(
                InBackground(Advance(std::move(prepared), [this](Job& job) { return Name(job); }), Write));
    }

    std::function<Job()> InBackground(Job job, bool (*step)(Job&, const ExportSettings&)) const
    {
        return [this, job = std::move(job), step]() mutable {
            return Advance(std::move(job), [&](Job& running) { return step(running, m_settings); });
        };
    }

    /// Reserves the file.
    bool Name(Job& job)
    {
        const QString extension = GetFileNameExtension(job.file.format);
        int& number = m_nextNumbers.try_emplace(extension, 1).first->second;
        const auto path = Reported(
            m_album, job.name.isEmpty()
                         ? m_album.CreateUniqueFile(m_settings.folder, extension, number)
                         : m_album.MakeUniqueFileName(m_settings.folder, job.name + '.' + extension));
        job.path = path.value;
        return Succeeded(path.result);
    }

    void Finish(const Job& job)
    {
        ++(job.failed ? m_failed : m_written);
        if (job.failed && !job.path.isEmpty())
            QFile::remove(job.path);
        for (const CMessageRecord& message : job.messages)
            KeepInBox(m_messages, message);
        m_progress.StepIt();
    }

    void ReportOutcome() const
    {
        PostMessageRecords(m_messages);
        if (m_failed > 0)
            ReportMessageNumber(plugin_ids::PicturesNotWritten, m_failed);
        if (m_written > 0)
            ReportMessageInserts(plugin_ids::FilesWritten, Severity::Information,
                                 {m_written, ShownPath(m_settings.folder)});
    }

    const ExportSettings& m_settings;
    IPlugInAlbum& m_album;
    CDlgProgress m_progress{plugin_ids::Caption, StringId::None, Animation::Export, StopButton::Shown};
    OrderedJobs<Job> m_preparing{m_progress};
    OrderedJobs<Job> m_writing{m_progress};
    /// For unnamed pictures, by extension.
    std::map<QString, int> m_nextNumbers;
    MessageRecords m_messages;
    int m_written = 0;
    int m_failed = 0;
};

} // namespace

Result ExportPictures(const ExportSettings& settings, IPlugInAlbum& album)
{
    const auto items = ListItems(album, settings.scope);
    return items ? Exporter(settings, album).Run(items.value) : items.result;
}

} // namespace tessaly

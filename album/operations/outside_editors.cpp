#include "album/operations/outside_editors.h"

#include "platform/desktop/openers.h"
#include "resources/strings/album.h"
#include "resources/strings/devices.h"
#include "resources/strings/transfer.h"
#include "shared/picture/file_blocks.h"
#include "shared/picture/format_table.h"
#include "shared/support/background_work.h"
#include "shared/support/file_names.h"
#include "shared/support/messages.h"
#include "shared/support/unique_files.h"

#include <QTemporaryDir>

namespace tessaly {
namespace {

using imaging::Format;

constexpr std::chrono::milliseconds kPollInterval{250};

bool IsOwnEditor(const QStringList& command)
{
    return QFileInfo(command.first()).completeBaseName().compare("retouch", Qt::CaseInsensitive) == 0;
}

bool HoldsFile(const CPicEditRecord& record)
{
    return record.picture.IsCompressedOrLinked() && record.file.format != Format::Unknown;
}

/// Empty, in a private folder of its own.
CreatedPath CreateCopy(const CPicEditRecord& record, const QString& name)
{
    const QString extension = GetSharedFileExtension(HoldsFile(record) ? record.file.format : Format::Bmp);
    const QString fileName = (name.trimmed().isEmpty() ? record.picId : name) + '.' + extension.toLower();
    QTemporaryDir folder(QDir::temp().filePath("tessaly-edit-XXXXXX"));
    if (!folder.isValid()) {
        ReportMessageString(ids::FailedToCreateFile, ShownPath(fileName));
        return {.result = E_FAIL};
    }
    CreatedPath file = CreateUniqueFile(folder.path(), fileName);
    folder.setAutoRemove(!file);
    return file;
}

bool WriteCopy(const CPicEditRecord& record, const QString& path, bool readOnly)
{
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    const bool written = RunInBackground([&] {
        return HoldsFile(record) ? WriteGlobalToFile(path, record.picture.Data())
                                 : CPicture(record.picture).SaveFile(path, Format::Bmp);
    });
    if (readOnly)
        QFile::setPermissions(path, QFile::ReadOwner);
    return written;
}

/// Whatever else the user has saved beside it stays.
void DeleteCopy(const QString& path)
{
    QFile::remove(path);
    QDir().rmdir(QFileInfo(path).path());
}

} // namespace

bool OutsideEditors::Edit::IsAhead() const
{
    return isCopy && QFile::exists(session.Path()) && (unstored || session.Digest() != digest);
}

OutsideEditors::OutsideEditors(CAlbumDoc& doc, QObject* parent) : QObject(parent), m_doc(doc)
{
    connect(&doc, &CAlbumDoc::AboutToClose, this, &OutsideEditors::EndAll);
    connect(&m_timer, &QTimer::timeout, this, &OutsideEditors::Poll);
}

OutsideEditors::~OutsideEditors()
{
    EndAll();
}

OutsideEditors::Outcome OutsideEditors::OpenWithOtherApp(const QString& picId)
{
    if (m_edits.contains(picId) && m_edits.at(picId).session.TakeChange())
        Store(picId);
    const auto record = PrepareEdit(m_doc, picId);
    if (!record)
        return Outcome::Failed;
    const bool resumed = m_edits.contains(picId) && m_edits.at(picId).isCopy && record->IsStored();
    if (!(resumed ? Resume(*record) : Begin(*record)))
        return Outcome::Failed;

    CEditSession& session = m_edits.at(picId).session;
    QStringList command;
    RunInBackground([&] { return !(command = desktop::OpenerCommand(session.Path())).isEmpty(); });
    const bool associated = !command.isEmpty() && !IsOwnEditor(command);
    if (associated && session.Launch(command)) {
        m_timer.start(kPollInterval);
        return Outcome::Opened;
    }
    if (!resumed)
        End(picId);
    if (associated)
        ReportMessage(ids::FailedToOpenPicture);
    return associated ? Outcome::Failed : Outcome::NoAssociation;
}

bool OutsideEditors::Begin(const CPicEditRecord& record)
{
    if (const auto earlier = m_edits.find(record.picId); earlier != m_edits.end()) {
        if (earlier->second.session.Path() == record.LinkedPath())
            return true;
        End(record.picId);
    }
    QString path = record.LinkedPath();
    if (record.IsStored()) {
        path = CreateCopy(record, m_doc.GetPicInfo(record.picId).value_or(CPicInfo()).name).path;
        if (path.isEmpty())
            return false;
        if (!WriteCopy(record, path, m_doc.Album().readOnly)) {
            DeleteCopy(path);
            return false;
        }
    }
    const CEditSession session(path);
    m_edits.emplace(record.picId, Edit{.session = session,
                                       .isCopy = record.IsStored(),
                                       .original = record.picture.Data(),
                                       .digest = record.IsStored() ? session.Digest() : QByteArray()});
    return true;
}

/// The earlier program may still show the copy, so it stays; but it follows what the album has changed since.
bool OutsideEditors::Resume(const CPicEditRecord& record)
{
    Edit& edit = m_edits.at(record.picId);
    const QString& path = edit.session.Path();
    if (edit.IsAhead() || (QFile::exists(path) && edit.original == record.picture.Data()))
        return true;
    if (!WriteCopy(record, path, m_doc.Album().readOnly))
        return false;
    edit.session.TakeChange();
    edit.original = record.picture.Data();
    edit.digest = edit.session.Digest();
    return true;
}

void OutsideEditors::Poll()
{
    if (m_edits.empty())
        m_timer.stop();
    QStringList picIds;
    for (auto& [picId, edit] : m_edits) {
        edit.session.WatchPrograms();
        picIds << picId;
    }
    // The album is left alone while a command or a dialog works on it.
    for (const QString& picId : picIds) {
        if (!m_deferred.CanRunNow() || !m_edits.contains(picId))
            return;
        const CEditSession::Event event = m_edits.at(picId).session.Poll();
        if (event == CEditSession::Event::Saved)
            Store(picId);
        else if (event == CEditSession::Event::Ended)
            End(picId);
    }
}

void OutsideEditors::Store(const QString& picId)
{
    Edit& edit = m_edits.at(picId);
    if (edit.isCopy)
        edit.digest = edit.session.Digest(); // first, so that a save made meanwhile still differs
    edit.unstored = !StoreEditedFile(m_doc, picId, edit.session.Path());
    if (!edit.unstored)
        edit.original = m_doc.LoadPicture(picId).value_or(CPicture()).Data();
}

bool OutsideEditors::End(const QString& picId)
{
    if (Edit& edit = m_edits.at(picId); edit.session.TakeChange() || (edit.IsAhead() && !edit.unstored)) {
        Store(picId);
    } else if (edit.IsAhead()) {
        // The refusal of this save has been told already; the copy's message below says what became of it.
        const MessageCapture toldBefore;
        Store(picId);
    }
    const Edit edit = std::move(m_edits.extract(picId).mapped());
    if (!edit.isCopy)
        return true;
    const bool keep = edit.IsAhead();
    if (keep)
        ReportMessageString(ids::EditedCopyKept, ShownPath(edit.session.Path()));
    else
        DeleteCopy(edit.session.Path());
    return !keep;
}

void OutsideEditors::EndAll()
{
    m_timer.stop();
    while (!m_edits.empty()) {
        if (!End(QString(m_edits.begin()->first)))
            ShowPendingMessage(); // the program may never be back in its event loop
    }
}

} // namespace tessaly

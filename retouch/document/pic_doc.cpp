// The document's state, its edits and their undoing.

#include "retouch/document/pic_doc.h"

#include "platform/imaging/awaited_work.h"
#include "resources/strings/retouch.h"
#include "shared/database/library_database.h"
#include "shared/picture/progress_end.h"
#include "shared/support/background_work.h"
#include "shared/support/resource_library.h"

#include <QTimer>

#include <atomic>

namespace tessaly {
namespace {

using namespace std::chrono_literals;

constexpr auto kProgressDelay = 2s;
constexpr auto kProgressInterval = 100ms;

qint64 Area(const CPicture& picture)
{
    const QSize size = picture.GetDimensions();
    return qint64{size.width()} * size.height();
}

CImageInfo InfoAfterEdit(const DescribedPicture& before, const CPicture& edited, SaveDepth depth)
{
    CImageInfo info = before.info;
    if (depth == SaveDepth::OfResult)
        info.options.bitsPerPixel = edited.GetBitsPerPixel();
    // An edit of the palette changes the colour of the transparent entry too.
    if (edited.GetTransparentColor() != before.picture.GetTransparentColor())
        info.options.transparentColor = edited.GetTransparentColor();
    if (info.compressed || Area(edited) != Area(before.picture) ||
        info.options.bitsPerPixel != before.info.options.bitsPerPixel)
        info.fileSize.reset();
    return info;
}

} // namespace

CPicDoc::CPicDoc()
{
    ResetContents();
}

CPicDoc::~CPicDoc() = default;

void CPicDoc::SetModified(bool modified)
{
    m_modified = modified;
    emit StateChanged();
}

bool CPicDoc::RunLongWork(const std::function<bool(const imaging::Progress&)>& work)
{
    std::atomic<int> reached = 0;
    QTimer display;
    display.callOnTimeout([&] {
        display.setInterval(kProgressInterval);
        emit Progressed(reached);
    });
    display.start(kProgressDelay);

    const bool done = RunInBackground([&] {
        const imaging::AwaitedWork awaited;
        return work([&](int percent) {
            if (percent != kProgressEnded)
                reached = percent;
        });
    });
    emit Progressed(kProgressEnded);
    return done;
}

bool CPicDoc::Edit(StringId name, const PictureOperation& operation, SaveDepth depth)
{
    CPicture edited = Picture();
    if (!HasPicture() ||
        !RunLongWork([&](const imaging::Progress& progress) { return operation(edited, progress); }))
        return false;
    Commit(LoadString(name), std::move(edited), depth);
    return true;
}

void CPicDoc::Commit(const QString& name, CPicture edited, SaveDepth depth)
{
    m_undo = {.contents = m_current, .name = QString(name).remove('&'), .modified = m_modified};
    m_current.info = InfoAfterEdit(m_current, edited, depth);
    m_current.picture.TakeFrom(edited);
    emit PictureChanged();
    SetModified(true);
}

void CPicDoc::Undo()
{
    if (!CanUndo())
        return;
    std::swap(m_current, m_undo.contents);
    m_undo.undone = !m_undo.undone;
    emit PictureChanged();
    SetModified(std::exchange(m_undo.modified, m_modified));
}

QString CPicDoc::UndoMenuText() const
{
    return FormatString(m_undo.undone ? ids::RedoNamed : ids::UndoNamed, {m_undo.name}).trimmed();
}

} // namespace tessaly

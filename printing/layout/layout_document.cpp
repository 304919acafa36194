#include "printing/layout/layout_document.h"

#include "platform/base/atomic_file.h"
#include "platform/base/errors.h"
#include "printing/layout/layout_file.h"
#include "resources/strings/print_layouts.h"
#include "shared/support/file_names.h"
#include "shared/support/messages.h"

#include <QPainter>

namespace tessaly {
namespace {

constexpr QRect kLetterSheet(0, 0, 17 * kDotsPerInch / 2, 11 * kDotsPerInch);

void DrawText(QPainter& painter, const QRect& rect, const QString& text, const PrintFont& font)
{
    // The option's way of wrapping breaks a word that is longer than a line.
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.setFont(ToPageFont(font));
    painter.setPen(QColor(font.color));
    painter.drawText(rect, QString(text).remove('\r'), option);
    painter.restore();
}

} // namespace

PageMetrics CCPDoc::Page() const
{
    return m_job.Page().value_or(PageMetrics{kLetterSheet, kLetterSheet});
}

bool CCPDoc::Open(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ReportMessageInserts(ids::LayoutNotOpened, Severity::Warning, {ShownPath(path), file.errorString()});
        return false;
    }
    auto objects = ReadLayout(file);
    if (!objects) {
        ReportMessage(ids::UnexpectedFileFormat);
        return false;
    }
    m_objects = std::move(*objects);
    m_path = path;
    m_modified = false;
    return true;
}

bool CCPDoc::Save(const QString& path)
{
    try {
        WriteFileAtomically(path, WriteLayout(m_objects));
    } catch (const Error& error) {
        ReportException(error, ids::LayoutNotSaved);
        return false;
    }
    m_path = path;
    m_modified = false;
    m_saved = true;
    return true;
}

QString CCPDoc::GetText(const CCPLayoutObj& object, const FieldTexts* fields) const
{
    const auto* fieldText = std::get_if<CCPDBTextObj>(&object.content);
    if (!fieldText || !fields || !IsDataField(fieldText->field))
        return object.AsText() ? object.AsText()->text : QString();
    const QString& value = (*fields)[static_cast<std::size_t>(fieldText->field)];
    const CFieldNameMap* names = m_job.FieldNameMap();
    return names ? names->GetFieldName(fieldText->field) + ": " + value : value;
}

QSize CCPDoc::PictureSize(const QRect& page) const
{
    QSize largest(0, 0);
    for (const CCPLayoutObj& object : m_objects) {
        if (object.IsPictureObject())
            largest = largest.expandedTo(ToDeviceRect(object.rect, page).size());
    }
    // A file may ask for a picture far larger than the paper.
    return largest.boundedTo(page.size());
}

void CCPDoc::DrawLayout(QPainter& painter, const QRect& page, const PrintImage& picture,
                        const FieldTexts* fields) const
{
    for (const CCPLayoutObj& object : m_objects) {
        const QRect rect = ToDeviceRect(object.rect, page);
        if (const CCPTextObj* text = object.AsText())
            DrawText(painter, rect, GetText(object, fields), text->Font());
        else
            DrawPictureInRect(painter, picture, rect);
    }
}

std::unique_ptr<CCPDoc> NewLayoutDocument(const CPrintJob& job)
{
    auto document = std::make_unique<CCPDoc>(job, LayoutObjects());
    const FieldTexts names = job.FieldNames();
    document->Objects() =
        DefaultLayout(static_cast<double>(document->Page().printable.height()) / kDotsPerInch,
                      job.FieldNameMap() ? QStringList(names.begin(), names.end()) : QStringList());
    return document;
}

std::unique_ptr<CCPDoc> OpenLayoutDocument(const CPrintJob& job, const QString& path)
{
    auto document = std::make_unique<CCPDoc>(job, LayoutObjects());
    return document->Open(path) ? std::move(document) : nullptr;
}

} // namespace tessaly

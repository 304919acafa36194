#pragma once

#include "printing/core/print_job.h"
#include "printing/layout/layout_objects.h"

namespace tessaly {

/// A custom page layout, and the .tsl file that it is kept in. Its job must outlive it.
class CCPDoc : public CustomLayout {
public:
    /// A layout that has yet to be saved.
    CCPDoc(const CPrintJob& job, LayoutObjects objects) : m_job(job), m_objects(std::move(objects)) {}

    const CPrintJob& Job() const { return m_job; }
    /// The job's; for a printer that can't be opened, a Letter sheet.
    PageMetrics Page() const;

    const LayoutObjects& Objects() const { return m_objects; }
    LayoutObjects& Objects() { return m_objects; }

    /// Both queue their failure, which changes neither the layout nor the file.
    bool Open(const QString& path);
    bool Save(const QString& path);

    /// Empty for a new layout.
    const QString& Path() const { return m_path; }
    bool WasSaved() const { return m_saved; }
    bool IsModified() const { return m_modified; }
    void SetModified() { m_modified = true; }

    /// What an object shows; empty for the picture.
    QString GetText(const CCPLayoutObj& object, const FieldTexts* fields) const;

    QSize PictureSize(const QRect& page) const override;
    void DrawLayout(QPainter& painter, const QRect& page, const PrintImage& picture,
                    const FieldTexts* fields) const override;

private:
    const CPrintJob& m_job;
    LayoutObjects m_objects;
    QString m_path;
    bool m_modified = true;
    bool m_saved = false;
};

/// With the default layout for the job's paper and data fields.
std::unique_ptr<CCPDoc> NewLayoutDocument(const CPrintJob& job);

/// Null, with a message queued, when the file can't be read or is no layout.
std::unique_ptr<CCPDoc> OpenLayoutDocument(const CPrintJob& job, const QString& path);

} // namespace tessaly

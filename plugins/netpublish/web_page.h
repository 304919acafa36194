#pragma once

#include "plugins/netpublish/web_site.h"

#include <vector>

namespace tessaly {

/// A picture as a table page shows it.
struct PageCell {
    QString picId;
    QString name;
    QString imageFile;
};

struct FieldLine {
    PIField field;
    QString text;
};

/// One page, built from the fixed fragments and the escaped album texts, and then written whole.
class CWebPage {
public:
    CWebPage(const WebSite& site, const PublishPass& pass, int pageNumber);

    QString Name() const { return m_pass.PageName(m_number); }

    void WriteTableHeader();
    void WritePictureHeader(const QString& pictureName);
    void WritePictureBlock(const QString& name, const QString& imageFile, int imageWidth,
                           const std::vector<FieldLine>& fields);
    /// Up to four rows of four.
    void WriteTableRows(const std::vector<PageCell>& cells);
    void WriteFooter(bool tablePage, bool lastPage);

    /// The whole page, with CR LF line ends.
    QByteArray Bytes() const;

private:
    void WriteHeader(const QString& title, const QString& heading, bool showDescription);
    void WriteNavigation(bool lastPage);
    void WriteDecoration();
    void WriteRow(std::span<const PageCell> cells, bool lastRow);
    void OpenLink(const QString& picId);
    void CloseLink(const QString& picId);
    void WriteBold(const QString& escapedText);

    bool Bold() const { return m_site.style.boldText; }
    int PageWidth(int fallback) const { return m_site.style.pageWidth ? m_site.style.pageWidth : fallback; }

    const WebSite& m_site;
    const PublishPass& m_pass;
    int m_number;
    QString m_text;
};

} // namespace tessaly

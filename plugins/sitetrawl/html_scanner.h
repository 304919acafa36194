#pragma once

#include <QByteArrayView>
#include <QStringList>

namespace tessaly {

/// What a page links to, as written in it: attribute values trimmed, in document order.
struct ScannedPage {
    QString base; ///< the href of its <base> tag, if it has one
    QStringList pictures;
    QStringList links;
};

/// A forgiving look at the tags that matter to the crawler: base, img, a, area, frame and the robots meta
/// tag. A robots meta tag that says "none" or "nofollow" leaves both lists empty. Bytes beyond ASCII come out
/// percent-encoded, so that a link asks for exactly what the page names.
ScannedPage ScanHTMLTags(QByteArrayView html);

} // namespace tessaly

#pragma once

#include "resources/string_table.h"

#include <QByteArray>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QString>

#include <optional>
#include <vector>

namespace tessaly {
class CDlgProgress;
}

namespace tessaly::inet {

enum class ContentClass : std::uint16_t { Other = 0, Text = 1, Image = 2, Video = 3 };

/// Subtypes: text 1 plain, 2 html; image 3 gif, 4 jpeg; video, by extension, 5 mpeg, 6 avi, 7 quicktime.
/// 0 is any other of the class.
enum class ContentSubtype : std::uint16_t {
    Other = 0,
    Plain = 1,
    Html = 2,
    Gif = 3,
    Jpeg = 4,
    Mpeg = 5,
    Avi = 6,
    QuickTime = 7,
};

struct ContentType {
    ContentClass kind = ContentClass::Other;
    ContentSubtype subtype = ContentSubtype::Other;

    friend bool operator==(const ContentType&, const ContentType&) = default;
};

/// The largest body that is read; a larger one fails the fetch.
inline constexpr qint64 kMaximumContentSize = qint64(256) << 20;

/// One fetch: what the caller takes, and what came.
struct InetFetchRequest {
    QString url;
    /// Tried in order; an entry of class Other takes anything. Empty takes anything.
    std::vector<ContentType> accept;
    /// Sent as If-Modified-Since, in GMT.
    std::optional<QDateTime> ifModifiedSince;
    QDeadlineTimer deadline = QDeadlineTimer::Forever;
    /// Bytes; below 0 means no limit. They filter JPEG and GIF pictures only.
    double maxSize = -1;
    double minSize = -1;
    /// A status above 299 then fails with InetError::HttpStatus.
    bool checkStatus = true;

    /// Its Stop/Skip button interrupts, and offers the "Search Interrupted" prompt.
    CDlgProgress* progress = nullptr;
    /// Shows the percentage, and offers Skip in the prompt.
    bool itemMode = false;
    StringId promptTextId = StringId::None; ///< None: "The Internet search was interrupted."
    QString promptInsert;                   ///< for %1
    StringId skipTextId = StringId::None;   ///< None: the dialog's own

    // What came back.
    ContentType found;
    QByteArray data;
    int status = 0;   ///< HTTP status; 200 for FTP
    QString finalUrl; ///< after a redirect, else empty
};

} // namespace tessaly::inet

#include "plugins/inet/content_type.h"

#include "plugins/inet/session.h"

#include <QFileInfo>

#include <algorithm>
#include <array>
#include <utility>

namespace tessaly::inet {
namespace {

/// The header value that is looked at.
constexpr qsizetype kMaximumTypeLength = 80;

struct Extension {
    const char* name;
    ContentType type;
};

constexpr std::array kExtensions{
    Extension{"txt", {ContentClass::Text, ContentSubtype::Plain}},
    Extension{"htm", {ContentClass::Text, ContentSubtype::Html}},
    Extension{"html", {ContentClass::Text, ContentSubtype::Html}},
    Extension{"gif", {ContentClass::Image, ContentSubtype::Gif}},
    Extension{"jpg", {ContentClass::Image, ContentSubtype::Jpeg}},
    Extension{"jpeg", {ContentClass::Image, ContentSubtype::Jpeg}},
    Extension{"tif", {ContentClass::Image, ContentSubtype::Other}},
    Extension{"tiff", {ContentClass::Image, ContentSubtype::Other}},
    Extension{"bmp", {ContentClass::Image, ContentSubtype::Other}},
    Extension{"mpg", {ContentClass::Video, ContentSubtype::Mpeg}},
    Extension{"mpeg", {ContentClass::Video, ContentSubtype::Mpeg}},
    Extension{"avi", {ContentClass::Video, ContentSubtype::Avi}},
    Extension{"mov", {ContentClass::Video, ContentSubtype::QuickTime}},
};

} // namespace

ContentType ContentTypeOfHeader(const QByteArray& value)
{
    const QByteArray type = value.left(kMaximumTypeLength).split(';').front().trimmed();
    if (type.startsWith("text/")) {
        const QByteArray subtype = type.mid(5);
        return {ContentClass::Text, subtype == "plain"  ? ContentSubtype::Plain
                                    : subtype == "html" ? ContentSubtype::Html
                                                        : ContentSubtype::Other};
    }
    if (type.startsWith("image/")) {
        const QByteArray subtype = type.mid(6);
        return {ContentClass::Image, subtype == "gif"    ? ContentSubtype::Gif
                                     : subtype == "jpeg" ? ContentSubtype::Jpeg
                                                         : ContentSubtype::Other};
    }
    if (type.startsWith("video/"))
        return {ContentClass::Video, ContentSubtype::Other};
    return {};
}

ContentType ContentTypeOfUrl(const QString& url)
{
    const QString name = GetURLFileName(url);
    const qsizetype dot = name.lastIndexOf('.');
    if (dot < 0)
        return {};
    const QString extension = name.mid(dot + 1);
    const auto* found = std::ranges::find_if(kExtensions, [&](const Extension& entry) {
        return extension.compare(entry.name, Qt::CaseInsensitive) == 0;
    });
    return found == kExtensions.end() ? ContentType{} : found->type;
}

bool Accepts(const std::vector<ContentType>& accept, const ContentType& found)
{
    return accept.empty() || std::ranges::any_of(accept, [&](const ContentType& entry) {
               return entry.kind == ContentClass::Other || entry.kind == found.kind;
           });
}

bool IsSizeFiltered(const ContentType& type)
{
    return type.kind == ContentClass::Image && type.subtype != ContentSubtype::Other;
}

} // namespace tessaly::inet

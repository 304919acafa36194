#pragma once

#include "plugins/inet/fetch_request.h"

namespace tessaly::inet {

/// From an HTTP Content-Type value: "text/html; charset=…" is text and html. Case matters.
ContentType ContentTypeOfHeader(const QByteArray& value);

/// From the extension of the address's file name, for FTP and gopher, which send no type.
ContentType ContentTypeOfUrl(const QString& url);

/// The caller's accept list takes it: an entry of class Other takes anything, else the class must match.
bool Accepts(const std::vector<ContentType>& accept, const ContentType& found);

/// Only the pictures whose subtype is known obey the size limits.
bool IsSizeFiltered(const ContentType& type);

} // namespace tessaly::inet

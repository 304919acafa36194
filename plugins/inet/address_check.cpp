#include "plugins/inet/address_check.h"

#include "plugins/inet/inet_exception.h"

#include <algorithm>

namespace tessaly::inet {
namespace {

constexpr char16_t kFirstPrintable = 0x20;

} // namespace

bool HoldsControlCharacter(const QString& text)
{
    return std::ranges::any_of(text, [](QChar c) { return c.unicode() < kFirstPrintable; });
}

void CheckNoControlCharacters(const QUrl& address)
{
    for (const QString& part : {address.host(QUrl::FullyDecoded), address.path(QUrl::FullyDecoded),
                                address.query(QUrl::FullyDecoded), address.userName(QUrl::FullyDecoded),
                                address.password(QUrl::FullyDecoded)}) {
        if (HoldsControlCharacter(part))
            throw CKVInetException(InetError::InvalidUrl);
    }
}

} // namespace tessaly::inet

#include "plugins/inet/session.h"

#include "plugins/inet/address_check.h"
#include "plugins/inet/curl_multi.h"
#include "plugins/inet/ftp_connect_state.h"
#include "plugins/inet/inet_exception.h"
#include "plugins/inet/memory_fetch.h"
#include "shared/support/version_info.h"

namespace tessaly::inet {
namespace {

constexpr std::array kFetchedSchemes{"http", "https", "ftp", "gopher"};

void CheckFetchable(const QString& url)
{
    const QUrl parsed(url);
    const QString scheme = parsed.scheme().toLower();
    if (!parsed.isValid() || scheme.isEmpty())
        throw CKVInetException(InetError::InvalidUrl);
    // "mailto:" and "file:" are valid addresses, of kinds that aren't fetched.
    if (!std::ranges::count(kFetchedSchemes, scheme))
        throw CKVInetException(InetError::UnrecognizedScheme);
    if (parsed.host().isEmpty())
        throw CKVInetException(InetError::InvalidUrl);
    CheckNoControlCharacters(parsed);
}

} // namespace

struct CKVInetSession::Private {
    QString agent;
    std::shared_ptr<CurlMulti> multi = std::make_shared<CurlMulti>();
};

CKVInetSession::CKVInetSession(const QString& programName) : d(std::make_unique<Private>())
{
    const auto version = CFileVersionInfo::Load();
    d->agent = programName + "/" + (version ? version->fileVersion : QString());
}

CKVInetSession::~CKVInetSession() = default;

bool CKVInetSession::FetchToMemory(InetFetchRequest& request)
{
    CheckFetchable(request.url);
    MemoryFetch fetch(d->multi, d->agent.toUtf8(), request);
    return fetch.Run();
}

std::unique_ptr<CKVFtpConnect> CKVInetSession::ConnectFtp(const QUrl& address, const QString& user,
                                                          const QString& password, CDlgProgress* progress)
{
    if (address.scheme().compare("ftp", Qt::CaseInsensitive) != 0 || address.host().isEmpty())
        throw CKVInetException(InetError::IncorrectHandleType);
    // The folders of the address and the login go to the server as command lines of their own, and the
    // server must hear nothing of an address that would be refused later.
    CheckNoControlCharacters(address);
    if (HoldsControlCharacter(user) || HoldsControlCharacter(password))
        throw CKVInetException(InetError::InvalidUrl);
    auto state = std::make_unique<CKVFtpConnect::Private>(d->multi, d->agent.toUtf8(), address, user,
                                                          password, progress);
    if (!state->LogIn())
        return nullptr;
    return std::unique_ptr<CKVFtpConnect>(new CKVFtpConnect(std::move(state)));
}

} // namespace tessaly::inet

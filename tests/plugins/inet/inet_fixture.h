#pragma once

#include "plugins/inet/inet_exception.h"
#include "plugins/inet/session.h"
#include "shared/support/resource_library.h"
#include "tests/kit/kit.h"
#include "tests/kit/web/web_servers.h"

namespace tessaly::inet {

/// A session of a plug-in that carries the library's texts.
class InetTest : public testing::Test {
protected:
    void SetUp() override { SetModuleStrings(ModuleStringTable()); }

    CKVInetSession session{"Web Crawl"};
};

/// Runs the fetch and answers the error that it threw, or nothing.
inline std::optional<CKVInetException> FetchError(CKVInetSession& session, InetFetchRequest& request)
{
    try {
        session.FetchToMemory(request);
    } catch (const CKVInetException& error) {
        return error;
    }
    return std::nullopt;
}

inline InetError CodeOf(const std::optional<CKVInetException>& error)
{
    EXPECT_TRUE(error) << "no error";
    return error ? error->Code() : InetError{};
}

} // namespace tessaly::inet

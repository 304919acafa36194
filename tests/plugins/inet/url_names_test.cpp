#include "plugins/inet/session.h"

#include <gtest/gtest.h>

namespace tessaly::inet {
namespace {

TEST(UrlNamesTest, FileNameIsTheLastStepOfThePath)
{
    const std::pair<QString, QString> cases[] = {
        {"http://velmora.example/photos/red car.jpg", "red car.jpg"},
        {"http://velmora.example/photos/car.jpg?size=2#top", "car.jpg"},
        {"http://velmora.example/show?next=/photos/car.jpg", "show"},
        {"http://velmora.example/photos/", ""},
        {"ftp://velmora.example/" + QString(300, 'a'), QString(256, 'a')},
    };
    for (const auto& [url, name] : cases)
        EXPECT_EQ(GetURLFileName(url), name) << url.toStdString();
}

TEST(UrlNamesTest, PasswordIsLeftOutOfStoredAddresses)
{
    const std::pair<QString, QString> cases[] = {
        {"ftp://ann:s3cret@velmora.example/site/", "ftp://ann@velmora.example/site/"},
        {"ftp://ann@velmora.example/site/", "ftp://ann@velmora.example/site/"},
        {"http://velmora.example/a%20b.html?x=1", "http://velmora.example/a%20b.html?x=1"},
        {"not an address", "not an address"},
    };
    for (const auto& [url, stored] : cases)
        EXPECT_EQ(WithoutPassword(url), stored) << url.toStdString();
}

} // namespace
} // namespace tessaly::inet

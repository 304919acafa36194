#include "album/plugin_host/run_sites.h"
#include "shared/plugin_api/album.h"
#include "shared/support/profile.h"
#include "tests/album/fixture/open_album.h"
#include "tests/kit/pictures/pictures.h"
#include "tests/kit/web/web_servers.h"
#include "tests/plugins/websource_kit/web_source_kit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QUrl>
#include <QWizard>

namespace tessaly {
namespace {

using namespace testkit;
using websource_kit::kSection;

const QString kNetSeek = "{90C7D804-676C-11D1-9276-0020AFE3318F}";
const QString kService = "/Scripts/TSSearch.dll/Search";
const QString kNoneAdded = "0 pictures have been added to the album";

QString Query(int first, const QString& keywords = "red+car", int op = 0)
{
    return kService + "?Keywords=" + keywords + "&First=" + QString::number(first) +
           "&Num=10&Op=" + QString::number(op);
}

void ExpectAdded(int count)
{
    ExpectDialog([](QDialog& question) { Child<QAbstractButton>(question, "yesToAll").click(); });
    ExpectMessageBox(QString("%1 pictures have been added to the album").arg(count));
}

/// The search service of these tests, and the pictures that its results point to.
class InternetSearch : public OpenAlbum {
protected:
    InternetSearch()
    {
        Load(m_albumId);
        m_profile.WriteString(kSection, "Server", "127.0.0.1");
        m_profile.WriteInt(kSection, "Port", QUrl(m_server.Url()).port());
    }

    /// Names of pictures on this server, or whole addresses.
    void AnswerResults(const QString& query, const QStringList& pictures)
    {
        QByteArray page = "<html><head><title>Results</title></head><body><h1>Pictures found</h1>\n";
        for (const QString& picture : pictures)
            page += "<p><a href=\"" +
                    (picture.contains(':') ? picture : m_server.Url('/' + picture)).toUtf8() + "\">" +
                    picture.toUtf8() + "</a>\n";
        m_server.Answer(query, {.body = page + "</body></html>"});
    }

    void PutPicture(const QString& name, int seed)
    {
        m_server.Put('/' + name, JpegBytes(PhotoBitmap({64, 48}, seed)), "image/jpeg");
    }

    Result Search(const QString& keywords = "red car", QVariantMap parameters = {})
    {
        // As the wizard gives them, with no size limits.
        parameters.insert({{"Keywords", keywords},
                           {"StoreFileRefs", false},
                           {"MaxImagesSize", -1.0},
                           {"MinImagesSize", -1.0}});
        return RunQueuedPlugIn(m_doc, nullptr, kNetSeek, parameters);
    }

    /// What was asked since the last call.
    QStringList NewRequests() { return websource_kit::NewRequestPaths(m_server, m_seen); }

    WebServer m_server;
    SettingsFile m_profile = ProfileOf("Web Search");
    qsizetype m_seen = 0;
};

TEST_F(InternetSearch, ReadsPageAfterPageAndNeverFetchesAPictureTheAlbumHas)
{
    AnswerResults(Query(0), {"a.jpg", "b.jpg"});
    AnswerResults(Query(10),
                  {"missing.jpg", "notes.txt", "file://" + WritePhoto(HomePath("private.jpg")), "c.jpg"});
    AnswerResults(Query(20), {});
    PutPicture("a.jpg", 1);
    PutPicture("b.jpg", 2);
    PutPicture("c.jpg", 3);
    m_server.Put("/notes.txt", "no picture", "image/jpeg");

    ExpectAdded(3);
    EXPECT_EQ(Search(), S_OK);
    EXPECT_EQ(NewRequests(), QStringList({Query(0), "/a.jpg", "/b.jpg", Query(10), "/missing.jpg",
                                          "/notes.txt", "/c.jpg", Query(20)}));
    EXPECT_EQ(Order(), "abc");
    const CPicInfo info = m_doc.GetPicInfo(Id('b')).value();
    EXPECT_EQ(info.source, m_server.Url("/b.jpg"));
    EXPECT_EQ(static_cast<int>(info.sourceType), static_cast<int>(PISourceType::Web));

    ExpectMessageBox(kNoneAdded);
    EXPECT_EQ(Search(), S_OK);
    EXPECT_EQ(NewRequests(), QStringList({Query(0), Query(10), "/missing.jpg", "/notes.txt", Query(20)}));

    for (const char* unchanged : {"/a.jpg", "/b.jpg", "/c.jpg"})
        m_server.Answer(unchanged, {.status = 304, .contentType = {}});
    ExpectMessageBox(kNoneAdded);
    EXPECT_EQ(Search("red car", {{"CheckUpdates", true}}), S_OK);
    const std::vector<WebRequest> requests = m_server.Requests();
    const auto check =
        std::ranges::find(requests.rbegin(), requests.rend(), QString("/b.jpg"), &WebRequest::path);
    ASSERT_NE(check, requests.rend());
    EXPECT_TRUE(check->headers.contains("if-modified-since"));
    EXPECT_EQ(Order(), "abc");
    EXPECT_EQ(m_profile.ValueNames(kSection), QStringList({"Port", "Server"})); // as the test wrote them
}

TEST_F(InternetSearch, TakesTheWizardsChoicesInTheAlbum)
{
    AnswerResults(Query(0, "red+car", 1), {"a.jpg"});
    AnswerResults(Query(10, "red+car", 1), {});
    PutPicture("a.jpg", 1);
    ExpectDialog([](QDialog& wizard) {
        Child<QLineEdit>(wizard, "keywords").setText("red car");
        Child<QAbstractButton>(wizard, "allKeywords").click();
        dynamic_cast<QWizard&>(wizard).button(QWizard::FinishButton)->click();
    });
    ExpectAdded(1);
    EXPECT_EQ(RunPictureSourcePlugIn(m_doc, nullptr, kNetSeek), S_OK);
    EXPECT_EQ(NewRequests(), QStringList({Query(0, "red+car", 1), "/a.jpg", Query(10, "red+car", 1)}));
    EXPECT_EQ(Order(), "a");
}

TEST_F(InternetSearch, StopsAtThePictureCount)
{
    AnswerResults(Query(0), {"a.jpg", "b.jpg"});
    PutPicture("a.jpg", 1);
    PutPicture("b.jpg", 2);
    ExpectAdded(1);
    EXPECT_EQ(Search("red car", {{"MaxImages", 1}}), S_FALSE);
    EXPECT_EQ(NewRequests(), QStringList({Query(0), "/a.jpg"}));
}

TEST_F(InternetSearch, SendsTheKeywordsAsOneParameter)
{
    struct Case {
        QString keywords;
        bool findAll;
        QString query;
    };
    for (const Case& search :
         {Case{"red car", true, Query(0, "red+car", 1)},
          Case{"cats & dogs=1+2", false, Query(0, "cats+%26+dogs%3D1%2B2")},
          Case{"caf\u00e9 #1", false, Query(0, "caf%C3%A9+%231")},
          Case{QString(120, u'\u00e9'), false, Query(0, QString("%C3%A9").repeated(120))}}) {
        SCOPED_TRACE(search.keywords.toStdString());
        AnswerResults(search.query, {});
        ExpectMessageBox(kNoneAdded);
        EXPECT_EQ(Search(search.keywords, {{"FindAll", search.findAll}}), S_OK);
        EXPECT_EQ(NewRequests(), QStringList(search.query));
    }
}

TEST_F(InternetSearch, EndsWithTheServicesComplaint)
{
    struct Case {
        int status;
        QByteArray page;
        QString message;
    };
    for (const Case& reply :
         {Case{200, "<html><p>Results</p></html>", "\n\nError processing Internet query"},
          Case{500, "<html><body><H1>Internal Error</H1>\n  Database offline \n</body></html>",
               "\n\nServer error 500\n\nDatabase offline"},
          Case{404, "<html><body>Not here</body></html>", "\n\nServer error 404"},
          Case{500, "", "\n\nServer error 500"},
          // A page's text is bounded and shows no control characters.
          Case{503, "<H1>Busy</H1>\x1b[2J" + QByteArray("x ").repeated(5000) + "</body>",
               "\n\nServer error 503\n\n\\x1b[2J" + QString("x ").repeated(2045).left(4089)}}) {
        SCOPED_TRACE(reply.status);
        m_server.Answer(Query(0), {.status = reply.status, .body = reply.page});
        ExpectMessageBox(kNoneAdded + reply.message);
        EXPECT_EQ(Search(), E_FAIL);
        EXPECT_EQ(NewRequests(), QStringList(Query(0)));
        EXPECT_EQ(TakeMessages(), "");
    }
}

TEST_F(InternetSearch, NeverShowsAPasswordOfAResultsAddress)
{
    QString shown = m_server.Url("/slow.jpg");
    shown.insert(shown.indexOf("//") + 2, "visitor@");
    QString result = shown;
    result.insert(result.indexOf('@'), ":secret");
    AnswerResults(Query(0), {result});
    AnswerResults(Query(10), {});
    m_server.Answer(
        "/slow.jpg",
        {.body = JpegBytes(PhotoBitmap({64, 48}, 1)), .contentType = "image/jpeg", .stall = true});

    QString status;
    QTimer pressStop;
    pressStop.callOnTimeout([&] {
        const std::vector<WebRequest> requests = m_server.Requests();
        if (std::ranges::find(requests, QString("/slow.jpg"), &WebRequest::path) == requests.end())
            return;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->inherits("tessaly::CDlgProgress") && window->isVisible()) {
                status = Child<QLabel>(*window, "status").text();
                static_cast<QDialog*>(window)->reject();
                pressStop.stop();
            }
    });
    pressStop.start(100);
    ExpectDialog([&](QDialog& prompt) {
        EXPECT_EQ(Child<QLabel>(prompt, "prompt").text(), "Interrupted while loading " + shown);
        Child<QAbstractButton>(prompt, "skipButton").click();
    });
    ExpectMessageBox(kNoneAdded);
    EXPECT_EQ(Search(), S_OK);
    EXPECT_TRUE(status.contains(shown)) << status.toStdString();
    EXPECT_FALSE(status.contains("secret"));
}

} // namespace
} // namespace tessaly

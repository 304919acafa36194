#include "plugins/inet/strings.h"
#include "shared/support/progress_dialog.h"
#include "tests/plugins/inet/inet_fixture.h"

#include <QLabel>
#include <QPushButton>

namespace tessaly::inet {
namespace {

using testkit::Child;
using testkit::WebServer;

/// Stop/Skip is pressed on the progress dialog while the server says nothing.
class InterruptionTest : public InetTest {
protected:
    void SetUp() override
    {
        InetTest::SetUp();
        server.Answer("/slow.jpg", {.body = "never sent", .contentType = "image/jpeg", .stall = true});
        testkit::StopNextProgressDialog();
        progress.Create();
    }

    InetFetchRequest Request(bool itemMode = true)
    {
        return {.url = server.Url("/slow.jpg"),
                .progress = &progress,
                .itemMode = itemMode,
                .promptTextId = inet_ids::InterruptedLoading,
                .promptInsert = server.Url("/slow.jpg")};
    }

    /// Expects the prompt, and answers it with the named button.
    void Answer(const char* button, const std::function<void(QDialog&)>& check = {})
    {
        testkit::ExpectDialog([button, check](QDialog& prompt) {
            EXPECT_EQ(prompt.windowTitle(), "Search Interrupted");
            if (check)
                check(prompt);
            Child<QPushButton>(prompt, button).click();
        });
    }

    WebServer server;
    CDlgProgress progress{StringId::None, StringId::None, Animation::Search, StopButton::StopOrSkip};
};

TEST_F(InterruptionTest, SkipGivesUpTheItem)
{
    Answer("skipButton", [this](QDialog& prompt) {
        EXPECT_EQ(Child<QLabel>(prompt, "prompt").text(),
                  "Interrupted while loading " + server.Url("/slow.jpg"));
        const auto& skip = Child<QPushButton>(prompt, "skipButton");
        EXPECT_TRUE(skip.isEnabled());
        EXPECT_EQ(skip.text(), "Skip this &Picture");
    });
    InetFetchRequest request = Request();
    EXPECT_FALSE(session.FetchToMemory(request));
    EXPECT_TRUE(request.data.isEmpty());
    EXPECT_FALSE(progress.IsCancelled());
}

TEST_F(InterruptionTest, StopEndsTheSearch)
{
    Answer("stopButton");
    InetFetchRequest request = Request();
    EXPECT_EQ(CodeOf(FetchError(session, request)), InetError::Cancelled);
}

TEST_F(InterruptionTest, ContinueWaitsAgain)
{
    testkit::ExpectDialog([this](QDialog& prompt) {
        // Skip is offered only for an item, and a caller may name it.
        const auto& skip = Child<QPushButton>(prompt, "skipButton");
        EXPECT_FALSE(skip.isEnabled());
        EXPECT_EQ(skip.text(), "Skip this &Web Site");
        EXPECT_EQ(Child<QLabel>(prompt, "prompt").text(), "The Internet search was interrupted.");
        Answer("stopButton");
        progress.reject();
        Child<QPushButton>(prompt, "continueButton").click();
    });
    InetFetchRequest request = Request(false);
    request.promptTextId = StringId::None;
    request.skipTextId = inet_ids::SkipWebSite;
    EXPECT_EQ(CodeOf(FetchError(session, request)), InetError::Cancelled);
}

} // namespace
} // namespace tessaly::inet

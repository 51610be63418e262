/*
 * Runs THTTPGet against a local web server and records each callback as a line in `events`, so
 * that a test checks both the outcomes and their order. One test covers text fetched in the
 * background with aborts between, the other files fetched with WaitThread, where GetFile() has
 * finished by the time it returns.
 */
#include "upload/http_get.h"

#include <QTest>

#include "platform/files.h"
#include "platform/settings.h"
#include "support/sandbox.h"
#include "support/server/web_server.h"

namespace upload {
namespace {

using Delivery = support::WebReply::Delivery;

class HttpGetTest : public testing::Test, public support::Sandbox {
protected:
    HttpGetTest() {
        get.OnDoneString = [this](const QString& text) { events << "text " + text; };
        get.OnDoneFile = [this](const QString&, qint64 size) { events << "file " + QString::number(size); };
        get.OnError = [this](const QString& text) { events << "error " + text; };
    }

    static support::WebReply Answer(const support::WebRequest& request) {
        const QMap<QString, support::WebReply> pages{
            {"/echo", {request.Field("b").toUtf8()}},
            {"/open", {.body = "whole", .delivery = Delivery::WithoutLength}},
            {"/cut", {.body = "broken", .delivery = Delivery::CutShort}}};
        return pages.value(request.target, {.status = 404});
    }

    const support::WebServer server{std::nullopt, Answer};
    THTTPGet get;
    QStringList events;
};

TEST_F(HttpGetTest, ATextArrivesLaterUnlessAborted) {
    get.URL = server.Url("/echo");
    get.PostQuery = "a=1&b=營業+稅";
    get.GetString();
    get.Abort();
    // The second Abort() finds nothing running and must add no event. In the same way, the
    // repeated GetString() below must not bring the text twice.
    get.Abort();
    get.GetString();
    get.GetString();
    // The text is not there yet: it arrives once qWaitFor() runs the event loop, and its plus sign
    // must come through as a plus sign.
    EXPECT_EQ(events, QStringList{"error "});
    ASSERT_TRUE(QTest::qWaitFor([this] { return events.size() > 1; }));
    EXPECT_EQ(events, QStringList({"error ", "text 營業+稅"}));
}

TEST_F(HttpGetTest, OnlyACompleteFileReplacesTheOldOne) {
    get.WaitThread = true;
    get.FileName = Path("download");
    // Takes precedence over the port 1 in the URLs below, or the server would get no request.
    get.HTTPPort = server.Host().section(':', 1);
    for (const QString target : {"/open", "/cut", "/missing"}) {
        get.URL = "http://127.0.0.1:1" + target;
        get.GetFile();
    }
    EXPECT_EQ(events,
              QStringList({"file 5", "error 連線中斷，未收到完整的回應。", "error 404( 找不到網頁！)"}));
    // Still the body of /open: the cut reply and the missing page left the file as it was.
    EXPECT_EQ(platform::ReadFile(get.FileName), "whole");

    platform::WriteSetting("Network", "ConnectTimeoutMs", "100");
    get.URL = "https://127.0.0.1/open";
    get.GetFile();
    EXPECT_EQ(server.Requests().size(), 3) << "https went in the clear";
}

}  // namespace
}  // namespace upload

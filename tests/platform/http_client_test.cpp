/*
 * Tests the HTTP client against local servers, some with a certificate and some plain. The fixture
 * makes its own authority and names it in the settings as the one to trust, so a server is
 * accepted or refused by who issued its identity. A test gives a server a handler, posts to it,
 * and checks both the failure reported and the requests that arrived.
 */
#include "platform/http_client.h"

#include "platform/settings.h"
#include "support/sandbox.h"
#include "support/server/web_server.h"

namespace platform {
namespace {

using support::WebReply;
using support::WebRequest;
using support::WebServer;
using Delivery = WebReply::Delivery;

class HttpClientTest : public testing::Test, public support::Sandbox {
protected:
    HttpClientTest() { WriteSetting("Network", "CaFile", Write("ca.pem", authority.Certificate())); }

    static WebServer::Handler Always(const WebReply& reply) {
        return [reply](const WebRequest&) { return reply; };
    }

    // Gives nullopt when the post succeeds, so one comparison covers both success and failure. An
    // exception other than HttpError passes through and fails the test.
    static std::optional<HttpFailure> FailureOfPost(const QString& url, HttpOptions options = {}) {
        try {
            HttpClient(std::move(options)).Post(url, {{"passwd", "secret"}});
        } catch (const HttpError& error) {
            EXPECT_FALSE(error.Message().isEmpty());
            return error.Failure();
        }
        return std::nullopt;
    }

    support::Authority authority;
};

TEST_F(HttpClientTest, SendsFormsInOrderAndIntact) {
    const WebServer server(authority.IssueServer(), Always({"收到"}));
    // Each + is sent as %2B, so three million characters become about nine million bytes of body.
    const Form large{{"seal", QString(3'000'000, '+')}};
    HttpClient client;

    EXPECT_EQ(client.Post(server.Url("/a?"), {{"z", "a+b/c= 稅&\r\n"}, {"a", ""}}), "收到");
    client.Post(server.Url("/b"), large);
    client.Post(server.Url("/c"), {});

    const QList<WebRequest> requests = server.Requests();
    ASSERT_EQ(requests.size(), 3);
    EXPECT_EQ(requests[0].target, "/a?");
    EXPECT_EQ(requests[0].body, "z=a%2Bb%2Fc%3D%20%E7%A8%85%26%0D%0A&a=");
    EXPECT_EQ(requests[0].headers["content-type"], "application/x-www-form-urlencoded");
    // Compared inside EXPECT_TRUE so that a failure does not print the millions of characters.
    EXPECT_TRUE(requests[1].Form() == large);
    EXPECT_EQ(requests[2].method, "POST");
}

TEST_F(HttpClientTest, SendsNothingToAServerThatItCannotTrust) {
    // The first identity comes from an authority that the settings do not name. The second has the
    // right issuer but is made out to another host.
    for (const support::Identity& identity :
         {support::Authority().IssueServer(), authority.IssueServer("DNS:other.example")}) {
        const WebServer server(identity, Always({"ok"}));
        EXPECT_EQ(FailureOfPost(server.Url("/")), HttpFailure::Certificate);
        // The refusal has to come before the form is sent, not after.
        EXPECT_TRUE(server.Requests().isEmpty());
    }
}

TEST_F(HttpClientTest, FollowsRedirectsButNeverToPlainHttp) {
    const WebServer plain(std::nullopt, Always({"ok"}));
    const WebServer server(authority.IssueServer(), [&](const WebRequest& request) -> WebReply {
        // A 307 asks for the same method and body at the new address. The handler echoes the body,
        // so getting "a=1" back shows that the form survived the redirect.
        const QMap<QString, QString> moved{{"/old", "/new"}, {"/down", plain.Url("/")}, {"/loop", "/loop"}};
        return {request.body, moved.contains(request.target) ? 307 : 200, moved.value(request.target)};
    });

    EXPECT_EQ(HttpClient().Post(server.Url("/old"), {{"a", "1"}}), "a=1");
    EXPECT_EQ(server.Requests().back().target, "/new");
    EXPECT_EQ(FailureOfPost(server.Url("/down")), HttpFailure::BadRedirect);
    EXPECT_EQ(FailureOfPost(server.Url("/loop")), HttpFailure::BadRedirect);
    // The redirect is refused before anything goes to the plain server, where the form would
    // travel unencrypted.
    EXPECT_TRUE(plain.Requests().isEmpty());
}

TEST_F(HttpClientTest, ReportsABrokenExchangeAndNeverRepeatsTheForm) {
    const std::pair<WebReply, std::optional<HttpFailure>> cases[] = {
        {{.delivery = Delivery::Dropped}, HttpFailure::ConnectionLost},
        {{.body = "half of it", .delivery = Delivery::CutShort}, HttpFailure::ConnectionLost},
        {{.body = "error page", .status = 500}, HttpFailure::Status},
        {{.body = "whole", .delivery = Delivery::WithoutLength}, std::nullopt},
    };
    for (const auto& [reply, failure] : cases) {
        const WebServer server(authority.IssueServer(), Always(reply));
        EXPECT_EQ(FailureOfPost(server.Url("/")), failure);
        // Even a connection dropped without an answer gets no second try, since the server may
        // already have acted on the form.
        EXPECT_EQ(server.Requests().size(), 1);
    }
    // The first address has no host, and the second has a scheme other than HTTP.
    EXPECT_EQ(FailureOfPost("https:///path"), HttpFailure::BadAddress);
    EXPECT_EQ(FailureOfPost("file:///etc/passwd"), HttpFailure::BadAddress);
}

TEST_F(HttpClientTest, GivesUpOnASilentServer) {
    const WebServer server(authority.IssueServer(), Always({.delivery = Delivery::Stalled}));
    // The short limit keeps the test quick, as the server does not answer.
    EXPECT_EQ(FailureOfPost(server.Url("/"), {.responseTimeout = std::chrono::milliseconds(50)}),
              HttpFailure::TimedOut);
}

TEST_F(HttpClientTest, TunnelsThroughTheProxy) {
    // Refusing the tunnel with 403 ends the exchange at the proxy, so the host filing.example need
    // not exist.
    const WebServer proxy(std::nullopt, Always({.status = 403}));
    const HttpProxy address{"127.0.0.1", QUrl(proxy.Url("/")).port()};

    EXPECT_EQ(FailureOfPost("https://filing.example:8443/", {.proxy = address}), HttpFailure::CannotConnect);
    ASSERT_FALSE(proxy.Requests().isEmpty());
    EXPECT_EQ(proxy.Requests().front().method, "CONNECT");
    // The proxy is told only the host and port. The rest of the request would go inside the
    // encrypted tunnel.
    EXPECT_EQ(proxy.Requests().front().target, "filing.example:8443");
}

}  // namespace
}  // namespace platform

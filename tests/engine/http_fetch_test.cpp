/*
 * Runs HttpFetch against a local server on the same io_context, so both sides advance while
 * RunUntil pumps it. A request lives as long as the handle that Get or FetchTexture returns:
 * cancelling, destroying or overwriting the handle ends it without a callback, so each test keeps
 * the handle until the result is in. Fetch wraps the plain case and also checks for a single
 * callback, while other tests work the handle directly to cover cancelling and shutdown. The TLS
 * tests at the end create their own certificates.
 */
#include "engine/HttpFetch.h"
#include "engine/Log.h"
#include "engine/Texture.h"
#include "engine/WebAddress.h"
#include "support/http/LocalHttpServer.h"

#include <boost/asio/io_context.hpp>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace engine {
namespace {

using test_http::LocalHttpServer;
using test_http::Reply;
using test_http::RunUntil;
using test_http::SeenRequest;

// Marks two opposite corners of a 3 by 2 picture, so that swapped sides or a flipped image would
// show. The alpha of 128 in one of them shows whether transparency survives.
std::string SmallPng() {
    Texture texture(3, 2);
    texture.SetPixel(0, 0, Rgba8{255, 0, 0, 255});
    texture.SetPixel(2, 1, Rgba8{0, 0, 255, 128});
    const auto bytes = texture.EncodePng();
    return std::string(bytes.begin(), bytes.end());
}

// The handler keeps its own copy of the reply and returns a copy for each request, so one server
// can answer repeatedly.
LocalHttpServer::Handler Always(Reply reply) {
    return [reply](const SeenRequest&) { return reply; };
}

class HttpFetchTest : public ::testing::Test {
protected:
    // The console switch belongs to the whole process, so TearDown turns it on again.
    void SetUp() override { Log::SetConsole(false); }
    void TearDown() override { Log::SetConsole(true); }

    // Runs one GET to its end and gives the result; fails the test when no result came.
    HttpFetchResult Fetch(HttpFetch& fetch, const std::string& url) {
        std::optional<HttpFetchResult> result;
        int calls = 0;
        auto request = fetch.Get(url, [&](HttpFetchResult r) {
            ++calls;
            result = std::move(r);
        });
        // EXPECT and not ASSERT, because ASSERT needs a function that returns void. When no result
        // came, the caller gets a default result.
        EXPECT_TRUE(RunUntil(io, [&] { return result.has_value(); })) << url;
        // Exactly once: nothing more arrives after the result.
        RunUntil(
            io, [] { return false; }, std::chrono::milliseconds(50));
        // The condition above is never true, so that call pumps for its full 50 ms and gives a
        // second callback time to show.
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(request.Pending());
        return result.value_or(HttpFetchResult{});
    }

    // Members outlive the locals of a test body, so the servers and fetchers built on this context
    // are gone before it is.
    boost::asio::io_context io;
};

TEST_F(HttpFetchTest, PngAnswerBecomesATexture) {
    // The picture must come through the same whether the server announces its length or sends it
    // in chunks.
    for (const bool chunked : {false, true}) {
        SCOPED_TRACE(chunked ? "chunked" : "content-length");
        LocalHttpServer server(io, Always({200, SmallPng(), "image/png", chunked}));
        HttpFetch fetch(io);
        std::optional<TextureFetchResult> result;
        auto request = fetch.FetchTexture(server.Base() + "/uploads/a.png",
                                          [&](TextureFetchResult r) { result = std::move(r); });
        ASSERT_TRUE(RunUntil(io, [&] { return result.has_value(); }));
        ASSERT_TRUE(result->ok) << result->error;
        EXPECT_EQ(result->status, 200);
        ASSERT_TRUE(result->texture);
        EXPECT_EQ(result->texture->Width(), 3);
        EXPECT_EQ(result->texture->Height(), 2);
        EXPECT_EQ(result->texture->GetPixel(0, 0), (Rgba8{255, 0, 0, 255}));
        EXPECT_EQ(result->texture->GetPixel(2, 1), (Rgba8{0, 0, 255, 128}));
    }
}

TEST_F(HttpFetchTest, SendsTheJoinedPathAndHostOfThePicture) {
    LocalHttpServer server(io, Always({200, "x"}));
    HttpFetch fetch(io);
    // The escaped space and the query must reach the server as they stand, neither decoded nor
    // escaped again to %2520.
    const auto address = WebAddress::JoinPicturePath(server.Base(), "/uploads/p%201.png?v=3");
    ASSERT_TRUE(address);
    const auto result = Fetch(fetch, address->ToString());
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(std::string(result.body.begin(), result.body.end()), "x");
    ASSERT_TRUE(server.LastRequest());
    EXPECT_EQ(server.LastRequest()->target, "/uploads/p%201.png?v=3");
    // The port is not the default for http, so it has to be part of the Host header.
    EXPECT_EQ(server.LastRequest()->host, "127.0.0.1:" + std::to_string(server.Port()));
}

TEST_F(HttpFetchTest, ErrorStatusesAndRedirectsFailWithTheStatus) {
    struct Case {
        int status;
        const char* text;
    };
    // Redirects are not followed, so a 302 is a failure that carries its own status, just like 404
    // and 500.
    for (const Case c :
         {Case{404, "HTTP 404 Not Found"}, Case{500, "HTTP 500"}, Case{302, "HTTP 302"}}) {
        SCOPED_TRACE(c.status);
        LocalHttpServer server(io, Always({c.status, "nothing here"}));
        HttpFetch fetch(io);
        const auto result = Fetch(fetch, server.Base() + "/uploads/missing.png");
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.status, c.status);
        EXPECT_NE(result.error.find(c.text), std::string::npos) << result.error;
        // The server did send a text with the error; it must not be passed on as a body.
        EXPECT_TRUE(result.body.empty());
    }
}

TEST_F(HttpFetchTest, BodiesOverTheCapFail) {
    struct Case {
        std::size_t cap;
        std::size_t size;
        bool chunked;
        bool ok;
    };
    const std::size_t defaultCap = HttpFetchOptions::DEFAULT_MAX_BODY_BYTES;
    // The cap is inclusive: 1000 bytes pass at a cap of 1000, and one byte over the default cap
    // fails. A chunked answer does not announce its total size, so the 5000-byte case can be
    // caught only by counting the bytes as they arrive.
    const Case cases[] = {
        {defaultCap, defaultCap + 1, false, false},
        {1000, 5000, true, false},
        {1000, 1000, false, true},
        {1000, 1000, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + (c.chunked ? " chunked" : " content-length"));
        LocalHttpServer server(io, Always({200, std::string(c.size, 'z'), "image/png", c.chunked}));
        HttpFetchOptions options;
        options.maxBodyBytes = c.cap;
        HttpFetch fetch(io, options);
        const auto result = Fetch(fetch, server.Base() + "/big.png");
        EXPECT_EQ(result.ok, c.ok) << result.error;
        if (c.ok) {
            EXPECT_EQ(result.body.size(), c.size);
        } else {
            EXPECT_NE(result.error.find("larger than " + std::to_string(c.cap)), std::string::npos)
                << result.error;
            // A body that broke the cap must not be handed over in part.
            EXPECT_TRUE(result.body.empty());
        }
    }
}

TEST_F(HttpFetchTest, BodyThatIsNoPictureFails) {
    LocalHttpServer server(io, Always({200, "<html>not a picture</html>", "text/html"}));
    HttpFetch fetch(io);
    std::optional<TextureFetchResult> result;
    auto request = fetch.FetchTexture(server.Base() + "/a.png",
                                      [&](TextureFetchResult r) { result = std::move(r); });
    ASSERT_TRUE(RunUntil(io, [&] { return result.has_value(); }));
    // The transfer itself went well, so the status stays 200 and the failure comes from decoding
    // the picture.
    EXPECT_FALSE(result->ok);
    EXPECT_EQ(result->status, 200);
    EXPECT_FALSE(result->texture);
    EXPECT_NE(result->error.find("not a PNG"), std::string::npos) << result->error;
}

TEST_F(HttpFetchTest, SilentServerHitsTheTimeOut) {
    LocalHttpServer server(io, Always(test_http::Silence()));
    HttpFetchOptions options;
    options.timeout = std::chrono::milliseconds(300);
    HttpFetch fetch(io, options);
    const auto result = Fetch(fetch, server.Base() + "/slow.png");
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("timed out after 300 ms"), std::string::npos) << result.error;
    // The connection is closed, not left open.
    EXPECT_TRUE(RunUntil(io, [&] { return server.PeerClosed() == 1; }));
}

TEST_F(HttpFetchTest, CancelledOrDroppedRequestNeverCallsBack) {
    enum class Stop { Cancel, Destroy, Reassign };
    for (const Stop stop : {Stop::Cancel, Stop::Destroy, Stop::Reassign}) {
        SCOPED_TRACE(static_cast<int>(stop));
        LocalHttpServer server(io, Always(test_http::Silence()));
        HttpFetch fetch(io);
        int calls = 0;
        // After the reset below, the callback holds the last share of this value, so watch expires
        // at the moment the callback itself is destroyed.
        auto owner = std::make_shared<int>(7);
        std::weak_ptr<int> watch = owner;
        std::optional<HttpFetch::Request> request =
            fetch.Get(server.Base() + "/a.png", [&calls, owner](HttpFetchResult) { ++calls; });
        owner.reset();
        // Waits until the server has the request, so that the stop hits one that is under way and
        // not one still to be sent.
        ASSERT_TRUE(RunUntil(io, [&] { return server.Requests() == 1; }));
        EXPECT_TRUE(request->Pending());
        switch (stop) {
        case Stop::Cancel:
            request->Cancel();
            EXPECT_FALSE(request->Pending());
            break;
        case Stop::Destroy:
            request.reset();
            break;
        case Stop::Reassign:
            *request = HttpFetch::Request();
            break;
        }
        // The callback and what it holds are let go at once, and the connection is closed.
        EXPECT_TRUE(watch.expired());
        EXPECT_TRUE(RunUntil(io, [&] { return server.PeerClosed() == 1; }));
        RunUntil(
            io, [] { return false; }, std::chrono::milliseconds(50));
        EXPECT_EQ(calls, 0);
    }
}

TEST_F(HttpFetchTest, CancelBeforeAnyIoAndUnusableAddresses) {
    HttpFetch fetch(io);
    int calls = 0;
    {
        auto request = fetch.Get("http://127.0.0.1:1/a.png", [&](HttpFetchResult) { ++calls; });
        // The context has not run since Get, so this request is dropped before any of its I/O
        // could be handled.
        request.Cancel();
    }
    // An unusable address fails later, from the I/O context, never inside Get.
    std::optional<HttpFetchResult> result;
    auto request = fetch.Get("ftp://127.0.0.1/a.png", [&](HttpFetchResult r) { result = r; });
    // A callback from inside Get would run before the caller holds the handle, so the result must
    // still be missing here.
    EXPECT_FALSE(result);
    ASSERT_TRUE(RunUntil(io, [&] { return result.has_value(); }));
    EXPECT_FALSE(result->ok);
    EXPECT_NE(result->error.find("scheme"), std::string::npos) << result->error;
    RunUntil(
        io, [] { return false; }, std::chrono::milliseconds(50));
    // calls belongs to the cancelled request alone, which had both runs of the context above to
    // report wrongly.
    EXPECT_EQ(calls, 0);
}

TEST_F(HttpFetchTest, ClosedPortFailsToConnect) {
    // A server is opened and closed again just to learn a port on which it no longer listens.
    unsigned short port = 0;
    {
        LocalHttpServer closed(io, Always({}));
        port = closed.Port();
    }
    HttpFetch fetch(io);
    const auto result = Fetch(fetch, "http://127.0.0.1:" + std::to_string(port) + "/a.png");
    EXPECT_FALSE(result.ok);
    // Status 0 means that no HTTP answer came at all.
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.error.find("could not connect"), std::string::npos) << result.error;
}

TEST_F(HttpFetchTest, CallbackMayDropItsOwnRequest) {
    LocalHttpServer server(io, Always({200, "ok"}));
    HttpFetch fetch(io);
    // Optional, so that the callback can destroy the handle of the very request that is calling
    // it.
    std::optional<HttpFetch::Request> request;
    bool called = false;
    request = fetch.Get(server.Base() + "/a", [&](HttpFetchResult r) {
        called = r.ok;
        request.reset();
    });
    // called takes the value of r.ok, so a failed request would also end here as a time-out.
    ASSERT_TRUE(RunUntil(io, [&] { return called; }));
    EXPECT_FALSE(request);
}

TEST(HttpFetchShutdownTest, DestroyedContextDropsRunningRequests) {
    // Declared outside the block so that it outlives the fetcher, the server and the context,
    // which are destroyed in that order while the request still waits for its answer.
    HttpFetch::Request request;
    int calls = 0;
    {
        boost::asio::io_context io;
        LocalHttpServer server(io, Always(test_http::Silence()));
        HttpFetch fetch(io);
        request = fetch.Get(server.Base() + "/a.png", [&](HttpFetchResult) { ++calls; });
        ASSERT_TRUE(RunUntil(io, [&] { return server.Requests() == 1; }));
        EXPECT_TRUE(request.Pending());
    }
    EXPECT_FALSE(request.Pending());
    // Cancelling after the context is gone must do nothing, because the request has already ended.
    request.Cancel();
    EXPECT_EQ(calls, 0);
}

class HttpFetchTlsTest : public HttpFetchTest {};

TEST_F(HttpFetchTlsTest, TrustedCertificateIsAcceptedAndOthersRefused) {
    const auto good = test_http::MakeSelfSignedCertificate("IP:127.0.0.1,DNS:localhost");
    const auto otherName = test_http::MakeSelfSignedCertificate("DNS:other.test");
    struct Case {
        const char* name;
        const test_http::Certificate& served;
        std::string trusted;
        bool ok;
    };
    // Each refused row breaks one condition: the second serves a certificate with the right name
    // that is not in the trusted list, and the third serves a trusted one with the wrong name.
    const Case cases[] = {
        {"trusted", good, good.certPem, true},
        {"not trusted", good, "", false},
        {"trusted, wrong host", otherName, otherName.certPem, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalHttpServer server(io, Always({200, SmallPng(), "image/png"}),
                               test_http::ServerTlsContext(c.served));
        HttpFetchOptions options;
        options.extraCaPem = c.trusted;
        HttpFetch fetch(io, options);
        const auto result = Fetch(fetch, server.Base() + "/uploads/a.png");
        EXPECT_EQ(result.ok, c.ok) << result.error;
        if (c.ok) {
            EXPECT_EQ(result.body.size(), SmallPng().size());
        } else {
            EXPECT_NE(result.error.find("TLS handshake failed"), std::string::npos) << result.error;
            // The refusal happens in the handshake, before any HTTP is sent, so the server must
            // not have counted a request.
            EXPECT_EQ(server.Requests(), 0);
        }
    }
}

TEST_F(HttpFetchTlsTest, UnreadableExtraCertificateFailsHttpsRequests) {
    HttpFetchOptions options;
    // The PEM markers are in place, but the text between them cannot be decoded as a certificate.
    options.extraCaPem = "-----BEGIN CERTIFICATE-----\nnot base64\n-----END CERTIFICATE-----\n";
    // The constructor must accept the bad text without throwing; the error comes back as the
    // result of the https request.
    HttpFetch fetch(io, options);
    const auto result = Fetch(fetch, "https://127.0.0.1:1/a.png");
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("extra trusted certificates"), std::string::npos) << result.error;
}

} // namespace
} // namespace engine

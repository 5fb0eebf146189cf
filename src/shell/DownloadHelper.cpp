/*
 * Turns a callback-style texture fetch into a routine that suspends until the result arrives, then
 * passes the texture on as a shared pointer.
 */
#include "shell/DownloadHelper.h"

#include "engine/HttpFetch.h"
#include "engine/Log.h"
#include "engine/Texture.h"
#include "engine/Services.h"

#include <optional>
#include <utility>

engine::Routine DownloadHelper::DownloadImage(std::string url, Callback callback) {
    engine::HttpFetch* http = engine::Services::Get().http;
    if (http == nullptr) {
        engine::Log::Error("DownloadHelper: no picture downloads");
        co_return;
    }
    // Declared before the request, so it is destroyed after it: the fetch callback writes here by
    // reference and must not outlive it.
    std::optional<engine::TextureFetchResult> result;
    // The request lives in this routine: stopping the routine cancels it.
    engine::HttpFetch::Request request = http->FetchTexture(
        url, [&result](engine::TextureFetchResult done) { result = std::move(done); });
    co_await engine::WaitUntil([&result] { return result.has_value(); });
    if (!result->ok || !result->texture) {
        engine::Log::Error(result->error);
        co_return;
    }
    if (callback) {
        callback(std::make_shared<engine::Texture>(std::move(*result->texture)));
    }
}

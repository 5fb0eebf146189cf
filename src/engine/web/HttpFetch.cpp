// Picture downloads of the browser build: the page's fetch(), with the desktop's rules. The
// address is read by the same strict parser (http and https only), redirects are not followed,
// no cookies or credentials go along, the body is read piece by piece and refused as soon as
// it passes the cap, and one time limit covers the whole request. The browser checks TLS
// itself. Every request ends through its callback on a later turn of the page, never from
// inside Get.

#include "engine/HttpFetch.h"

#include "engine/HttpFetchState.h"
#include "engine/WebAddress.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <cstring>
#include <map>

// Starts request `id`; its end comes back through bingo_http_fetch_done.
EM_JS(void, bingo_http_fetch_start, (int id, const char* url, double maxBytes, double timeoutMs), {
    const address = UTF8ToString(url); // the text is the caller's only during this call
    const requests = Module.bingoHttpRequests || (Module.bingoHttpRequests = new Map());
    const controller = new AbortController();
    const request = { controller, timedOut: false, timer: 0 };
    requests.set(id, request);
    const timer = setTimeout(() => { request.timedOut = true; controller.abort(); }, timeoutMs);
    request.timer = timer;
    const finish = (ok, status, bytes, error) => {
        clearTimeout(timer);
        if (!requests.delete(id)) return; // cancelled meanwhile
        const size = bytes ? bytes.length : 0;
        // The last ends, for the page and its tests to see.
        const ended = Module.bingoDownloads || (Module.bingoDownloads = []);
        ended.push({ url: address, ok, status, bytes: size, error });
        if (ended.length > 20) ended.shift();
        const body = size > 0 ? _malloc(size) : 0;
        if (size > 0) HEAPU8.set(bytes, body); // read the heap after _malloc: it may grow
        const errorSize = lengthBytesUTF8(error) + 1;
        const text = _malloc(errorSize);
        stringToUTF8(error, text, errorSize);
        _bingo_http_fetch_done(id, ok ? 1 : 0, status, body, size, text);
    };
    const read = async () => {
        const response = await fetch(address, {
            method: "GET", redirect: "manual", credentials: "omit", cache: "no-store",
            referrerPolicy: "no-referrer", signal: controller.signal,
        });
        if (response.type === "opaqueredirect") {
            return finish(false, 0, null, "the answer is a redirect, which is not followed");
        }
        if (!response.ok) {
            const reason = response.statusText ? " " + response.statusText : "";
            return finish(false, response.status, null, "HTTP " + response.status + reason);
        }
        const length = Number(response.headers.get("Content-Length"));
        const tooLarge = "the answer is larger than " + maxBytes + " bytes";
        if (length > maxBytes) {
            controller.abort();
            return finish(false, response.status, null, tooLarge);
        }
        const parts = [];
        let total = 0;
        if (response.body) {
            const reader = response.body.getReader();
            for (;;) {
                const { done, value } = await reader.read();
                if (done) break;
                total += value.length;
                if (total > maxBytes) {
                    controller.abort();
                    return finish(false, response.status, null, tooLarge);
                }
                parts.push(value);
            }
        }
        const bytes = new Uint8Array(total);
        let at = 0;
        for (const part of parts) { bytes.set(part, at); at += part.length; }
        finish(true, response.status, bytes, "");
    };
    read().catch((err) => finish(false, 0, null, request.timedOut
        ? "timed out after " + timeoutMs + " ms"
        : "the request failed: " + (err && err.message ? err.message : String(err))));
});

EM_JS(void, bingo_http_fetch_abort, (int id), {
    const requests = Module.bingoHttpRequests;
    const request = requests && requests.get(id);
    if (!request) return;
    requests.delete(id);
    clearTimeout(request.timer);
    request.controller.abort();
});

namespace engine {

namespace {

// The requests the page is running, by id: each one's end, kept until it ends or is cancelled.
std::map<int, HttpFetch::Callback>& Running() {
    static std::map<int, HttpFetch::Callback> running;
    return running;
}

int nextId = 1;

} // namespace

class HttpFetch::Operation final : public Request::State {
public:
    int id = 0;
    bool pending = true;
    Callback callback;

    void Cancel() override;
    bool Pending() const override { return pending; }

    void Finish(HttpFetchResult result) {
        if (!pending) {
            return;
        }
        pending = false;
        auto done = std::move(callback);
        callback = nullptr;
        if (done) {
            done(std::move(result));
        }
    }
};

void HttpFetch::Operation::Cancel() {
    pending = false;
    callback = nullptr;
    if (id != 0 && Running().erase(id) > 0) {
        bingo_http_fetch_abort(id);
    }
}

HttpFetch::HttpFetch(HttpFetchOptions options) : options_(std::move(options)) {}

HttpFetch::~HttpFetch() = default;

HttpFetch::Request HttpFetch::Get(std::string_view url, Callback callback) {
    auto operation = std::make_shared<Operation>();
    operation->callback = std::move(callback);
    Request handle(operation);

    std::string error;
    const auto address = WebAddress::Parse(url, &error);
    if (!address) {
        // Ends on the page's next turn; the shared state lives until then.
        auto* held = new std::shared_ptr<Operation>(operation);
        auto* reason = new std::string("the address cannot be used: " + error);
        struct Refusal {
            std::shared_ptr<Operation>* operation;
            std::string* reason;
        };
        emscripten_async_call(
            [](void* data) {
                auto* refusal = static_cast<Refusal*>(data);
                const auto state = std::move(*refusal->operation);
                HttpFetchResult result;
                result.error = std::move(*refusal->reason);
                delete refusal->operation;
                delete refusal->reason;
                delete refusal;
                state->Finish(std::move(result));
            },
            new Refusal{held, reason}, 0);
        return handle;
    }
    operation->id = nextId++;
    Running()[operation->id] = [operation](HttpFetchResult result) {
        operation->Finish(std::move(result));
    };
    bingo_http_fetch_start(operation->id, address->ToString().c_str(),
                           static_cast<double>(options_.maxBodyBytes),
                           static_cast<double>(options_.timeout.count()));
    return handle;
}

} // namespace engine

// The page's end of request `id`: its status, body and error text, all allocated for the call.
extern "C" EMSCRIPTEN_KEEPALIVE void bingo_http_fetch_done(int id, int ok, int status,
                                                           std::uint8_t* body, int size,
                                                           char* error) {
    engine::HttpFetchResult result;
    result.ok = ok != 0;
    result.status = status;
    if (body != nullptr && size > 0) {
        result.body.assign(body, body + size);
    }
    result.error = error != nullptr ? error : "";
    std::free(body);
    std::free(error);
    auto& running = engine::Running();
    const auto found = running.find(id);
    if (found == running.end()) {
        return;
    }
    const auto finish = std::move(found->second);
    running.erase(found);
    finish(std::move(result));
}

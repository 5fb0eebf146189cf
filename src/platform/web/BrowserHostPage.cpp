/*
 * Calls functions of the hosting page by name. Call writes the arguments as one JSON text, the
 * script function parses it and runs the page's function, and the number it returns decides what
 * is logged; no failure reaches the caller.
 */
#include "platform/web/BrowserHostPage.h"

#include "engine/Log.h"

#include <emscripten/emscripten.h>

#include <cstdio>

// 1 when the page had the function, 0 when not, -1 when it threw.
EM_JS(int, bingo_host_call, (const char* name, const char* argsJson), {
    const fn = window[UTF8ToString(name)];
    if (typeof fn !== "function") return 0;
    try {
        // The parsed array is spread into separate arguments, so ["a",true] runs fn("a", true).
        fn.apply(window, JSON.parse(UTF8ToString(argsJson)));
        return 1;
    } catch (e) {
        console.error(e);
        return -1;
    }
});

std::string BrowserHostPage::ArgumentsJson(const std::vector<HostPageArgument>& args) {
    std::string json = "[";
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i > 0) {
            json += ',';
        }
        if (const auto* flag = std::get_if<bool>(&args[i])) {
            json += *flag ? "true" : "false";
            continue;
        }
        json += '"';
        for (const char c : std::get<std::string>(args[i])) {
            const auto u = static_cast<unsigned char>(c);
            // Quotes, backslashes and control characters would break the JSON string. The unsigned
            // copy keeps UTF-8 bytes from 0x80 up out of the control range, so they pass
            // unchanged.
            if (c == '"' || c == '\\') {
                json += '\\';
                json += c;
            } else if (u < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
                json += escaped;
            } else {
                json += c;
            }
        }
        json += '"';
    }
    return json + "]";
}

void BrowserHostPage::Call(const std::string& function, const std::vector<HostPageArgument>& args) {
    const int outcome = bingo_host_call(function.c_str(), ArgumentsJson(args).c_str());
    if (outcome == 0) {
        engine::Log::Warning("Host page: the page has no function " + function);
    } else if (outcome < 0) {
        engine::Log::Error("Host page: " + function + " failed in the page");
    }
}

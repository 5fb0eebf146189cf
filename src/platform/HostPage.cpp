/*
 * Keeps the page in use in one pointer and puts a logging desktop page in its place while none is
 * set, so a caller of Current() needs no null check.
 */
#include "platform/HostPage.h"

#include "engine/Log.h"

namespace {
HostPage* currentPage = nullptr;
}

HostPage& HostPage::Current() {
    static DesktopHostPage desktop;
    // Chosen anew on each call, so SetCurrent(nullptr) brings the desktop page back.
    return currentPage != nullptr ? *currentPage : desktop;
}

void HostPage::SetCurrent(HostPage* page) {
    currentPage = page;
}

std::string HostPage::Describe(const std::string& function,
                               const std::vector<HostPageArgument>& args) {
    std::string text = function + "(";
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i > 0) {
            text += ", ";
        }
        if (const auto* flag = std::get_if<bool>(&args[i])) {
            text += *flag ? "true" : "false";
        } else {
            // A text a and a flag true give f("a", true); quotes inside a text are not escaped.
            text += "\"" + std::get<std::string>(args[i]) + "\"";
        }
    }
    return text + ")";
}

void DesktopHostPage::Call(const std::string& function, const std::vector<HostPageArgument>& args) {
    engine::Log::Debug("Host page: no hosting page on the desktop, not called: " +
                       Describe(function, args));
}

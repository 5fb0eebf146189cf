#pragma once
// The hosting page of the browser build: each call runs the page's global function of that
// name with the arguments in order (texts as strings, flags as booleans). A function the page
// does not define is logged and skipped. Compiled only into the web build.

#include "platform/HostPage.h"

class BrowserHostPage final : public HostPage {
public:
    void Call(const std::string& function, const std::vector<HostPageArgument>& args) override;

    // The arguments as a JSON array text (for the page, which parses it).
    static std::string ArgumentsJson(const std::vector<HostPageArgument>& args);
};

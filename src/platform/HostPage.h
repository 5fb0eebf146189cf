#pragma once
// The web page that hosts the web build, called by function name with plain arguments. The
// desktop build has no such page: its implementation writes a diagnostic line and calls
// nothing.

#include <string>
#include <variant>
#include <vector>

using HostPageArgument = std::variant<std::string, bool>;

class HostPage {
public:
    virtual ~HostPage() = default;
    virtual void Call(const std::string& function, const std::vector<HostPageArgument>& args) = 0;

    // The page in use; the desktop one when none was set. Not owned.
    static HostPage& Current();
    static void SetCurrent(HostPage* page);

    // "name(arg, arg)" with texts quoted, for diagnostic lines.
    static std::string Describe(const std::string& function,
                                const std::vector<HostPageArgument>& args);
};

class DesktopHostPage final : public HostPage {
public:
    void Call(const std::string& function, const std::vector<HostPageArgument>& args) override;
};

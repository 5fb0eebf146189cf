#pragma once
// A behaviour whose screen design wires widget fields checks them once when it wakes, so a
// field the design forgot fails where it was forgotten instead of being skipped at every use:
//
//     void LoginPanel::Awake() {
//         engine::RequireWired(*this, {{"inputEmail", inputEmail}, {"btnLogin", btnLogin}});
//     }
//
// A debug or test build stops with the behaviour's node and the missing fields named; a
// release build logs them once and the behaviour carries on. Fields the behaviour may
// legitimately lack are not listed: those keep their guard at the point of use.

#include <initializer_list>
#include <string_view>
#include <utility>

namespace engine {

class Component;

using WiredField = std::pair<std::string_view, const void*>;

// True when every field is set.
bool RequireWired(const Component& owner, std::initializer_list<WiredField> fields);

} // namespace engine

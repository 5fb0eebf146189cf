/*
 * Turns JSON text into the fields of AppConfig, starting from the defaults those fields already
 * hold. Load takes the file's bytes and hands them to Parse, which walks to each setting by its
 * path of keys and overwrites a field only when a fitting value is found. Unfitting values add a
 * warning and reading goes on; broken JSON, a root that is not an object and a refused server
 * address stop it with an error. Fields set before such a stop keep their new values, so a caller
 * should drop the object after a false return.
 */
#include "app/AppConfig.h"
#include "engine/AsciiText.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string_view>

namespace {

using Json = nlohmann::json;

// Follows the keys one level at a time, so {"urls", "staging"} finds root["urls"]["staging"]. The
// result points into `object` and is valid only while that document lives unchanged. Null stands
// for a missing key as well as for a parent that is not an object.
const Json* At(const Json& object, std::initializer_list<const char*> path) {
    const Json* node = &object;
    for (const char* key : path) {
        if (!node->is_object()) {
            return nullptr;
        }
        const auto found = node->find(key);
        if (found == node->end()) {
            return nullptr;
        }
        node = &*found;
    }
    return node;
}

// A missing key leaves `out` alone without a warning, since every key is optional. A JSON null is
// present but not text, so it does warn.
void ReadString(const Json& root, std::initializer_list<const char*> path, std::string& out,
                const char* name, std::vector<std::string>& warnings) {
    if (const Json* value = At(root, path)) {
        if (value->is_string()) {
            out = value->get<std::string>();
        } else {
            warnings.push_back(std::string(name) + " must be text; the default is kept");
        }
    }
}

// A server address of the file: empty, or an acceptable origin; false with the reason.
bool ReadServerUrl(const Json& root, std::initializer_list<const char*> path, std::string& out,
                   const char* name, std::vector<std::string>& warnings, std::string& error) {
    // After a missing or unfitting value `out` still holds its default, and that default goes
    // through the same address check below.
    ReadString(root, path, out, name, warnings);
    if (out.empty()) {
        return true;
    }
    std::string why;
    if (!UnityConstants::ServerDetails::CheckedBaseUrl(out, &why)) {
        error = std::string(name) + ": " + why;
        return false;
    }
    return true;
}

// The parser's own account of a parse error, "line L, column C: what it expected", without
// the library's exception prefix.
std::string ParseFailure(const Json::parse_error& failure) {
    std::string text = failure.what();
    constexpr std::string_view PREFIX = "parse error at ";
    // Without the prefix in the message the whole text is kept, so the reason is never lost.
    if (const auto at = text.find(PREFIX); at != std::string::npos) {
        text.erase(0, at + PREFIX.size());
    }
    return text;
}

} // namespace

// The name is lowered first, so the comparisons below must stay in lower case. Besides the enum's
// names it takes "production" for Live and "tunnel" for NGRock, the words used as keys under
// "urls".
std::optional<UnityConstants::SERVER> ServerFromName(const std::string& name) {
    const std::string lower = engine::AsciiLower(name);
    using UnityConstants::SERVER;
    if (lower == "live" || lower == "production") {
        return SERVER::Live;
    }
    if (lower == "staging") {
        return SERVER::Staging;
    }
    if (lower == "development") {
        return SERVER::Development;
    }
    if (lower == "ngrock" || lower == "tunnel") {
        return SERVER::NGRock;
    }
    if (lower == "custom") {
        return SERVER::Custom;
    }
    return std::nullopt;
}

bool AppConfig::Parse(const std::string& text, std::vector<std::string>& warnings,
                      std::string& error) {
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::parse_error& failure) {
        error = "is not valid JSON: " + ParseFailure(failure);
        return false;
    }
    // Valid JSON may also be a bare list, number or string, which has no keys to look up.
    if (!root.is_object()) {
        error = "is not a JSON object";
        return false;
    }
    std::string server;
    ReadString(root, {"server"}, server, "server", warnings);
    // An absent, empty or non-text "server" leaves the server choice as it was.
    if (!server.empty()) {
        if (auto choice = ServerFromName(server)) {
            servers.server = *choice;
        } else {
            warnings.push_back("server \"" + server +
                               "\" is not one of Live, Staging, "
                               "Development, NGRock, Custom; Custom is used");
        }
    }
    // The || chain stops at the first refused address, so `error` names that one and the later
    // addresses are not read.
    if (!ReadServerUrl(root, {"urls", "production"}, servers.productionBaseUrl, "urls.production",
                       warnings, error) ||
        !ReadServerUrl(root, {"urls", "staging"}, servers.stagingUrl, "urls.staging", warnings,
                       error) ||
        !ReadServerUrl(root, {"urls", "development"}, servers.developmentUrl, "urls.development",
                       warnings, error) ||
        !ReadServerUrl(root, {"urls", "tunnel"}, servers.ngRockUrl, "urls.tunnel", warnings,
                       error)) {
        return false;
    }
    if (const Json* eio = At(root, {"eio"})) {
        // The integer test comes first: 4.0 and "4" are not JSON integers and get the warning.
        if (eio->is_number_integer() && (eio->get<int>() == 3 || eio->get<int>() == 4)) {
            servers.eio = eio->get<int>();
        } else {
            warnings.push_back("eio must be 3 or 4; 4 is used");
        }
    }
    ReadString(root, {"video", "appId"}, videoAppId, "video.appId", warnings);
    ReadString(root, {"productName"}, productName, "productName", warnings);
    ReadString(root, {"logMode", "user"}, logModeUser, "logMode.user", warnings);
    ReadString(root, {"logMode", "passwordSha256"}, logModePasswordSha256, "logMode.passwordSha256",
               warnings);
    ReadString(root, {"fonts", "regular"}, fontRegular, "fonts.regular", warnings);
    ReadString(root, {"fonts", "bold"}, fontBold, "fonts.bold", warnings);
    if (const Json* devices = At(root, {"testingDevices"})) {
        if (devices->is_array()) {
            // An entry is either a plain string, taken as the id, or an object with a text
            // deviceId and an optional deviceName. A bad entry is skipped alone and the rest of
            // the list still counts.
            for (const Json& device : *devices) {
                TestingDeviceData data;
                if (device.is_string()) {
                    data.deviceId = device.get<std::string>();
                } else if (device.is_object() && device.value("deviceId", Json()).is_string()) {
                    data.deviceId = device["deviceId"].get<std::string>();
                    if (device.value("deviceName", Json()).is_string()) {
                        data.deviceName = device["deviceName"].get<std::string>();
                    }
                } else {
                    warnings.push_back("testingDevices holds an entry without a deviceId; skipped");
                    continue;
                }
                testingDevices.push_back(std::move(data));
            }
        } else {
            warnings.push_back("testingDevices must be a list");
        }
    }
    if (const Json* products = At(root, {"store", "products"})) {
        // Values are gathered aside and moved in only when the whole list passes. With [100, -5,
        // 500] the loop stops at -5 and the default list stays complete instead of being replaced
        // by half a list.
        std::vector<double> values;
        bool ok = products->is_array();
        if (ok) {
            for (const Json& product : *products) {
                if (!product.is_number() || product.get<double>() <= 0) {
                    ok = false;
                    break;
                }
                values.push_back(product.get<double>());
            }
        }
        if (ok) {
            storeProducts = std::move(values);
        } else {
            warnings.push_back(
                "store.products must be a list of positive numbers; the default is kept");
        }
    }
    return true;
}

bool AppConfig::Load(const std::filesystem::path& file, std::vector<std::string>& warnings,
                     std::string& error) {
    std::error_code code;
    if (!std::filesystem::exists(file, code)) {
        return true;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read the configuration file " + file.string();
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string why;
    if (!Parse(text.str(), warnings, why)) {
        // The reasons from Parse come in two shapes. "is not a JSON object" continues the sentence
        // after a space, while "urls.staging: ..." needs a colon before it.
        error =
            "the configuration file " + file.string() + (why.starts_with("is ") ? " " : ": ") + why;
        return false;
    }
    return true;
}

// Feeds arbitrary text to the purchase queue as its stored setting ("IAPOfflineData"), as an
// earlier run, another version or a damaged file may have left it. Reading must never crash
// and never lose a purchase: a readable queue writes back as it was read and keeps every
// entry through an add and a remove; an unreadable text is kept aside whole.

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Services.h"
#include "engine/SettingsStore.h"
#include "net/JsonRecord.h"
#include "shell/Utility.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace {

struct World {
    engine::SettingsStore settings;
    engine::Engine engine{std::make_shared<engine::ManualClock>()};
    Utility* utility = nullptr;

    World() {
        if (!settings.Open(":memory:")) {
            __builtin_trap();
        }
        engine::Services::Get().settings = &settings;
        utility = engine.Root()->AddChild("Utility")->AddComponent<Utility>();
    }
};

World* world = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEnabled(false);
    world = new World();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::SettingsStore& settings = world->settings;
    Utility& utility = *world->utility;
    settings.SetString(Utility::IAP_OFFLINE_DATA, text);
    settings.DeleteKey(Utility::IAP_OFFLINE_DATA_UNREADABLE);

    const auto queue = utility.GetOfflineIAPData();
    if (!queue) {
        const std::string aside = settings.GetString(Utility::IAP_OFFLINE_DATA_UNREADABLE);
        if (!text.empty() && aside != text) {
            __builtin_trap();
        }
        return 0;
    }
    const std::string read = ToJsonText(*queue);
    const std::size_t count = queue->iapDataList.size();
    const IAPData added = utility.AddOfflineIAPTransaction(IAPData{2.5});
    const auto longer = utility.GetOfflineIAPData();
    if (!longer || longer->iapDataList.size() != count + 1 ||
        longer->iapDataList.back().id != added.id) {
        __builtin_trap();
    }
    utility.RemoveOfflineIAPTransaction(added);
    const auto again = utility.GetOfflineIAPData();
    if (!again || ToJsonText(*again) != read) {
        __builtin_trap();
    }
    return 0;
}

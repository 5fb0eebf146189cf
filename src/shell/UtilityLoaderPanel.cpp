#include "shell/UtilityLoaderPanel.h"

#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/Wiring.h"
#include "shell/MyExtension.h"

#include <cmath>

void UtilityLoaderPanel::ShowLoader(const std::string& loadingMessage) {
    // Opened first, so that its wiring is checked before the text is written.
    if (!GetNode()->ActiveSelf()) {
        MyExtension::Open(this);
    }
    txtLoadingMessage->SetText(loadingMessage);
}

void UtilityLoaderPanel::HideLoader() {
    MyExtension::Close(this);
}

void UtilityLoaderPanel::Awake() {
    engine::RequireWired(*this, {{"txtLoadingMessage", txtLoadingMessage},
                                 {"transformRotationIcon", transformRotationIcon}});
}

void UtilityLoaderPanel::OnEnable() {
    Turn();
}

void UtilityLoaderPanel::Update() {
    Turn();
}

void UtilityLoaderPanel::Turn() {
    if (!transformRotationIcon->IsDestroyed()) {
        auto& rect = transformRotationIcon->Rect();
        const engine::Vec3 angles =
            rect.LocalEulerAngles() + rotation * static_cast<float>(engine::Time::DeltaTime());
        // Kept within one turn, so hours of turning lose no precision.
        rect.SetLocalEulerAngles({std::fmod(angles.x, 360.0f), std::fmod(angles.y, 360.0f),
                                  std::fmod(angles.z, 360.0f)});
    }
}

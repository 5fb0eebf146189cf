#include "shell/UtilityLoaderPanel.h"

#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "shell/MyExtension.h"

#include <cmath>

void UtilityLoaderPanel::ShowLoader(const std::string& loadingMessage) {
    if (txtLoadingMessage != nullptr) {
        txtLoadingMessage->SetText(loadingMessage);
    }
    if (!GetNode()->ActiveSelf()) {
        MyExtension::Open(this);
    }
}

void UtilityLoaderPanel::HideLoader() {
    MyExtension::Close(this);
}

void UtilityLoaderPanel::OnEnable() {
    Turn();
}

void UtilityLoaderPanel::Update() {
    Turn();
}

void UtilityLoaderPanel::Turn() {
    if (transformRotationIcon != nullptr && !transformRotationIcon->IsDestroyed()) {
        auto& rect = transformRotationIcon->Rect();
        const engine::Vec3 angles =
            rect.LocalEulerAngles() + rotation * static_cast<float>(engine::Time::DeltaTime());
        // Kept within one turn, so hours of turning lose no precision.
        rect.SetLocalEulerAngles({std::fmod(angles.x, 360.0f), std::fmod(angles.y, 360.0f),
                                  std::fmod(angles.z, 360.0f)});
    }
}

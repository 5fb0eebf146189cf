#pragma once
// The names of the profile controls and of the photo tool, for the tests and the automatic
// player. The screen is built by AccountScreens::BuildProfilePanel.

#include <memory>

namespace engine {
class Node;
struct Sprite;
} // namespace engine

class PhotoUtility;

struct ProfileScreens {
    // The picture of a player without one: a head and shoulders in a disc.
    static std::shared_ptr<const engine::Sprite> DefaultAvatar();
    // The photo tool over a screen that wants a picture: gallery, camera and a close button;
    // the cropper zooms to the selection, cut in an oval when `oval`.
    static PhotoUtility* BuildPhotoTool(engine::Node* panelNode, const char* title, bool oval);

    static constexpr const char* UPDATE_BUTTON_NAME = "Button - Update";
    static constexpr const char* CHANGE_PASSWORD_BUTTON_NAME = "Button - Change Password";
    static constexpr const char* DELETE_BUTTON_NAME = "Button - Delete Account";
    static constexpr const char* BROWSE_BUTTON_NAME = "Button - Change Photo";
    static constexpr const char* PHOTO_TOOL_NAME = "PhotoUtility";
    static constexpr const char* GALLERY_BUTTON_NAME = "Button - Gallery";
    static constexpr const char* CAMERA_BUTTON_NAME = "Button - Camera";
};

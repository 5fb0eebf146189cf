#pragma once
// One chat row: the sender's name and picture, the time of day, and either the text or an
// emoji. Names and texts are written by players, so the labels show them literally: their
// tags never style the row.

#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "net/ChatRecords.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class Image;
class Label;
struct Sprite;
} // namespace engine

class PrefabChatHistoryData : public engine::Behaviour {
public:
    engine::Label* txtName = nullptr;
    engine::Label* txtTime = nullptr;
    engine::Label* txtMessage = nullptr;
    engine::Image* imgPanelImage = nullptr;
    engine::Image* imgProfilePictureBorder = nullptr;
    engine::Image* imgProfilePicture = nullptr;
    engine::Image* imgEmoji = nullptr;

    void SetData(const ChatData& chatData);
    void SetChatMessage(const std::string& text);
    // An id out of range shows the first emoji.
    void SetEmojiId(std::int32_t value);
    // No picture keeps the background the row has.
    void SetSpriteData(std::shared_ptr<const engine::Sprite> sprite);
    void SetProfilePictureBorderColor(engine::Color color);

protected:
    void Awake() override;
};

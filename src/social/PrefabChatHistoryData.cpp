/*
 * Fills one chat row from a ChatData record. Awake checks the wiring and turns markup off; SetData
 * then writes the name, picture and time and hands the body to SetChatMessage or SetEmojiId. Those
 * two share one slot in the row: each shows its own node and hides the other's, so a row can be
 * filled again with the other kind.
 */
#include "social/PrefabChatHistoryData.h"

#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Wiring.h"
#include "notify/ServerTimeText.h"
#include "shell/UIManager.h"
#include "shell/Utility.h"

#include <utility>

void PrefabChatHistoryData::Awake() {
    engine::RequireWired(*this, {{"txtName", txtName},
                                 {"txtTime", txtTime},
                                 {"txtMessage", txtMessage},
                                 {"imgPanelImage", imgPanelImage},
                                 {"imgProfilePictureBorder", imgProfilePictureBorder},
                                 {"imgProfilePicture", imgProfilePicture},
                                 {"imgEmoji", imgEmoji}});
    // Players' own words: shown as typed, never read as markup.
    txtName->SetRichText(false);
    txtMessage->SetRichText(false);
}

void PrefabChatHistoryData::SetData(const ChatData& chatData) {
    txtName->SetText(chatData.name);
    // Text wins over the emoji: a message "hi" with emojiId 3 shows "hi", and the id is read only
    // when the message is empty.
    if (!chatData.message.empty()) {
        SetChatMessage(chatData.message);
    } else {
        SetEmojiId(chatData.emojiId);
    }
    if (!chatData.profilePic.empty() && Utility::Instance != nullptr) {
        Utility::Instance->DownloadPlayerProfileImage(chatData.playerId, chatData.profilePic,
                                                      imgProfilePicture);
    }
    txtTime->SetText(ServerTimeText(chatData.dateTime, "PrefabChatHistoryData"));
}

void PrefabChatHistoryData::SetChatMessage(const std::string& text) {
    txtMessage->SetText(text);
    txtMessage->GetNode()->SetActive(true);
    imgEmoji->GetNode()->SetActive(false);
}

void PrefabChatHistoryData::SetEmojiId(std::int32_t value) {
    // Without a UIManager the image keeps its sprite but is still shown in place of the text.
    if (auto* ui = UIManager::Instance) {
        imgEmoji->SetSprite(ui->GetEmoji(value));
    }
    txtMessage->GetNode()->SetActive(false);
    imgEmoji->GetNode()->SetActive(true);
}

void PrefabChatHistoryData::SetSpriteData(std::shared_ptr<const engine::Sprite> sprite) {
    if (sprite) {
        imgPanelImage->SetSprite(std::move(sprite));
    }
}

void PrefabChatHistoryData::SetProfilePictureBorderColor(engine::Color color) {
    imgProfilePictureBorder->SetColor(color);
}

#pragma once
// The winner announcements of a live game: a scrolling list of the server's lines, grown by
// each announcement broadcast and replaced from the game history at every room subscription.
// Lines are pooled, never destroyed: a replace or reset hides them for reuse. A resubscription
// opens the panel only when the server holds more announcements than the panel has taken in,
// so a player who saw them is not shown the panel again.

#include "engine/Behaviour.h"
#include "engine/Weak.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class ContentSizeFitter;
class Node;
class ScrollRect;
} // namespace engine

class PrefabWinnerAnnouncementMessage;

class WinnerAnnouncementPanel : public engine::Behaviour {
public:
    using LineTemplate = std::function<PrefabWinnerAnnouncementMessage*(engine::Node* parent)>;

    LineTemplate prefabWinnerMessage;
    engine::Node* transformContainer = nullptr;
    engine::ScrollRect* scrollRectPanel = nullptr;
    engine::ContentSizeFitter* contentSizeFitterChat = nullptr;
    // Oldest first. Lines are made at run time, so the lists hold weak handles.
    std::vector<engine::Weak<PrefabWinnerAnnouncementMessage>> listWinnerMessage;
    std::vector<engine::Weak<PrefabWinnerAnnouncementMessage>> listUnusedWinnerMessageObject;
    // Announcements taken in since the last ResetAndClose.
    std::int32_t historyMessageCount = 0;

    void AddNewWinnerAnnouncement(const std::vector<std::string>& stringList);
    void ReplaceWinnerAnnouncement(const std::vector<std::string>& stringList);
    void ResetAndClose();
    void ClosePanel();

protected:
    void Awake() override;

private:
    void AddMessage(const std::vector<std::string>& stringList);
    PrefabWinnerAnnouncementMessage* GetNewObject();
    void Reset();
    void RefreshPanel();
};

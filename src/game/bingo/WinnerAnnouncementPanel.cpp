/*
 * Shows announcement lines in a scrolling container and recycles the line objects. Lines move
 * between two lists: AddMessage takes them from the unused list, or makes them, and appends them
 * to the shown list, and Reset moves them back. The history count is kept apart from the lines and
 * decides whether a replace opens the panel.
 */
#include "game/bingo/WinnerAnnouncementPanel.h"

#include "engine/ContentSizeFitter.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Wiring.h"
#include "game/bingo/PrefabWinnerAnnouncementMessage.h"
#include "shell/MyExtension.h"
#include "shell/Utility.h"

void WinnerAnnouncementPanel::Awake() {
    // The line template is a callable and not a pointer, so the panel itself is passed as the
    // non-null value when it is set.
    engine::RequireWired(*this, {{"prefabWinnerMessage", prefabWinnerMessage ? this : nullptr},
                                 {"transformContainer", transformContainer},
                                 {"scrollRectPanel", scrollRectPanel},
                                 {"contentSizeFitterChat", contentSizeFitterChat}});
}

void WinnerAnnouncementPanel::AddNewWinnerAnnouncement(const std::vector<std::string>& stringList) {
    // Counts one per call, however many lines the list holds.
    ++historyMessageCount;
    MyExtension::Open(this);
    AddMessage(stringList);
}

void WinnerAnnouncementPanel::ReplaceWinnerAnnouncement(const std::vector<std::string>& stringList) {
    Reset();
    AddMessage(stringList);
    const auto count = static_cast<std::int32_t>(stringList.size());
    engine::Log::Info("ReplaceWinnerAnnouncement: " + std::to_string(historyMessageCount) + " < " +
                      std::to_string(count));
    // With 3 taken in and 5 in the list, the count becomes 5 and the panel opens; a second replace
    // with 5 leaves it as it was. The count is never lowered here.
    if (historyMessageCount < count) {
        historyMessageCount = count;
        MyExtension::Open(this);
        // AddMessage already asked for a layout, but that request is skipped while the panel is
        // closed, so it is repeated after opening.
        RefreshPanel();
    }
}

void WinnerAnnouncementPanel::ResetAndClose() {
    Reset();
    MyExtension::Close(this);
    historyMessageCount = 0;
}

void WinnerAnnouncementPanel::ClosePanel() {
    MyExtension::Close(this);
}

void WinnerAnnouncementPanel::AddMessage(const std::vector<std::string>& stringList) {
    for (const std::string& text : stringList) {
        PrefabWinnerAnnouncementMessage* line = GetNewObject();
        line->SetData(text);
        listWinnerMessage.push_back(line);
        // A reused line still sits at its old place in the container; moving it last keeps the
        // display in list order.
        line->GetNode()->SetAsLastSibling();
    }
    RefreshPanel();
}

PrefabWinnerAnnouncementMessage* WinnerAnnouncementPanel::GetNewObject() {
    // Drops handles whose line has been destroyed, so that the front one can be used without a
    // check.
    std::erase_if(listUnusedWinnerMessageObject, [](const auto& spare) { return !spare; });
    PrefabWinnerAnnouncementMessage* line = nullptr;
    if (listUnusedWinnerMessageObject.empty()) {
        line = prefabWinnerMessage(transformContainer);
    } else {
        line = listUnusedWinnerMessageObject.front().Get();
        listUnusedWinnerMessageObject.erase(listUnusedWinnerMessageObject.begin());
    }
    line->GetNode()->SetActive(true);
    return line;
}

void WinnerAnnouncementPanel::Reset() {
    for (const auto& line : listWinnerMessage) {
        if (line) {
            line->GetNode()->SetActive(false);
            listUnusedWinnerMessageObject.push_back(line);
        }
    }
    listWinnerMessage.clear();
}

void WinnerAnnouncementPanel::RefreshPanel() {
    // The refresh runs on routines of the utility; a closed panel is laid out when it opens.
    if (contentSizeFitterChat->IsActiveAndEnabled() && Utility::Instance) {
        Utility::Instance->RefreshContentSizeFitter(contentSizeFitterChat, scrollRectPanel);
    }
}

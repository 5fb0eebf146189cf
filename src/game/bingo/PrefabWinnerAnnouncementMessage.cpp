/*
 * Passes the announcement text unchanged to its label, which must be wired before SetData runs.
 */
#include "game/bingo/PrefabWinnerAnnouncementMessage.h"

#include "engine/Label.h"
#include "engine/Wiring.h"

void PrefabWinnerAnnouncementMessage::Awake() {
    engine::RequireWired(*this, {{"txtMessage", txtMessage}});
}

void PrefabWinnerAnnouncementMessage::SetData(const std::string& message) {
    txtMessage->SetText(message);
}

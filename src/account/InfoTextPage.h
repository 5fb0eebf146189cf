#pragma once
// What the five text pages of the sub-settings share: the title and description labels, the
// request that fetches the page (loader shown), and the showing of its answer. The server
// owns the texts; a refusal shows its message and leaves the labels as they were.

#include "connection/EventManager.h"
#include "engine/Behaviour.h"
#include "net/EventResponse.h"
#include "net/InfoRecords.h"

namespace engine {
class Label;
}

class InfoTextPage : public engine::Behaviour {
public:
    engine::Label* title = nullptr;
    engine::Label* description = nullptr;

protected:
    using Request = void (EventManager::*)(EventManager::Callback);

    void Awake() override;
    void Fetch(Request request, EventManager::Callback callback);
    // On success keeps the record in `kept` and shows it (the title in capitals when asked).
    void Show(const EventResponse<TitleDescription>& response, TitleDescription& kept,
              bool upperCaseTitle);
};

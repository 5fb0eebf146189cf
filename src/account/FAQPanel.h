#pragma once
// The FAQ page: fetched at every opening and shown as a list of questions in the server's
// order, each made from the item template; opening an answer lays the list out again.

#include "engine/Behaviour.h"
#include "net/EventResponse.h"
#include "net/InfoRecords.h"
#include "shell/UIManager.h"

#include <vector>

namespace engine {
class ContentSizeFitter;
class Node;
} // namespace engine

class FAQPanel : public engine::Behaviour {
public:
    engine::ContentSizeFitter* contentSizeFitter = nullptr;
    engine::Node* listParent = nullptr;
    Prefab listItemPrefab;
    std::vector<FaqDetails> faqs;

    void CallFAQEvent();
    void FAQDataProcess(const EventResponseArray<FaqDetails>& response);
    // Refreshes the list's size fitter.
    void RefreshPanel();
    void SetData();
    void OnAnswerOpned();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // The list is laid out again every frame while the page is shown.
    void Update() override;

private:
    void RebuildLayout();
};

/*
 * Fetches the questions when the page is enabled and builds one row for each from the template.
 * The answer goes through FAQDataProcess, which stores the records, and SetData, which replaces
 * the rows. Row taps arrive through the static event of FAQListItem, to which the page listens
 * only between OnEnable and OnDisable.
 */
#include "account/FAQPanel.h"

#include "account/FAQListItem.h"
#include "connection/EventManager.h"
#include "engine/ContentSizeFitter.h"
#include "engine/LayoutGroup.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Wiring.h"
#include "shell/Answer.h"
#include "shell/Utility.h"

void FAQPanel::Awake() {
    // The prefab is a callable and not a pointer, so the panel's own address stands for "present"
    // in the check.
    engine::RequireWired(*this, {{"contentSizeFitter", contentSizeFitter},
                                 {"listParent", listParent},
                                 {"listItemPrefab", listItemPrefab ? this : nullptr}});
    // Off until a list arrives.
    contentSizeFitter->SetEnabled(false);
}

void FAQPanel::OnEnable() {
    CallFAQEvent();
    FAQListItem::onAnswerButtonClicked.Add(this, [this] { OnAnswerOpned(); });
}

void FAQPanel::OnDisable() {
    FAQListItem::onAnswerButtonClicked.Remove(this);
}

void FAQPanel::CallFAQEvent() {
    auto* events = EventManager::Instance;
    if (events == nullptr) {
        engine::Log::Error("FAQPanel: no EventManager to fetch the questions");
        return;
    }
    if (auto* ui = UIManager::Instance) {
        ui->DisplayLoader(true);
    }
    events->FAQ(Answer<EventResponseArray<FaqDetails>>(
        this, "FAQ", [](FAQPanel& self, EventResponseArray<FaqDetails>& response) {
            self.FAQDataProcess(response);
        }));
}

void FAQPanel::FAQDataProcess(const EventResponseArray<FaqDetails>& response) {
    // A refusal leaves the rows and records of an earlier answer in place.
    if (!response.IsSuccess()) {
        ShowAnswerMessage(response.message);
        return;
    }
    faqs = response.result;
    SetData();
    contentSizeFitter->SetEnabled(true);
}

void FAQPanel::SetData() {
    // The page fetches again at every opening, so without this the new rows would be added below
    // the old ones.
    Utility::ClearChilds(listParent);
    for (const FaqDetails& faq : faqs) {
        engine::Node* item = listItemPrefab(listParent);
        item->Rect().SetLocalPosition({0, 0, 0});
        item->Rect().SetLocalScale({1, 1, 1});
        if (auto* row = item->GetComponent<FAQListItem>()) {
            row->SetData(faq);
        } else {
            engine::Log::Error("FAQPanel: the item template has no FAQListItem");
        }
    }
    RebuildLayout();
}

void FAQPanel::Update() {
    RebuildLayout();
}

void FAQPanel::RebuildLayout() {
    // This only marks the group as needing layout, and a list without a layout group is left
    // alone.
    if (auto* group = listParent->GetComponent<engine::LayoutGroup>()) {
        group->SetNeedsLayout();
    }
}

void FAQPanel::RefreshPanel() {
    if (Utility::Instance != nullptr) {
        Utility::Instance->RefreshContentSizeFitter(contentSizeFitter);
    }
}

void FAQPanel::OnAnswerOpned() {
    RebuildLayout();
}

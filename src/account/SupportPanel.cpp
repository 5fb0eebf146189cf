/*
 * Blanks the description when the page is enabled, then requests the support text; the answer
 * reaches ProcessEventData, which passes it to Show with td and asks for a capitalised title.
 */
#include "account/SupportPanel.h"

#include "engine/Label.h"
#include "shell/Answer.h"

void SupportPanel::OnEnable() {
    description->SetText("");
    CallSupportevent();
}

void SupportPanel::CallSupportevent() {
    Fetch(&EventManager::Support,
          Answer<EventResponse<TitleDescription>>(
              this, AnswerOpening{"Status Response: "},
              [](auto& self, EventResponse<TitleDescription>& response) { self.ProcessEventData(response); }));
}

void SupportPanel::ProcessEventData(const EventResponse<TitleDescription>& response) {
    Show(response, td, true);
}

/*
 * Blanks the description when the page is enabled, then fetches the text anew; the answer comes
 * back through ProcessEventResponseData, which passes it to Show with td and leaves the title's
 * case alone.
 */
#include "account/ResponsibleGameing.h"

#include "engine/Label.h"
#include "shell/Answer.h"

void ResponsibleGameing::OnEnable() {
    description->SetText("");
    CallResonsibleGaming();
}

void ResponsibleGameing::CallResonsibleGaming() {
    Fetch(&EventManager::ResponsibleGameing,
          Answer<EventResponse<TitleDescription>>(
              this, AnswerOpening{"ResponsibleGaming Response: "},
              [](auto& self, EventResponse<TitleDescription>& response) { self.ProcessEventResponseData(response); }));
}

void ResponsibleGameing::ProcessEventResponseData(const EventResponse<TitleDescription>& response) {
    Show(response, td, false);
}

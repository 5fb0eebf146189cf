/*
 * Clears the old description whenever the page is enabled, then requests the text anew; the answer
 * goes through ProcessEventData to Show, along with td.
 */
#include "account/AboutUs.h"

#include "engine/Label.h"
#include "shell/Answer.h"

void AboutUs::OnEnable() {
    description->SetText("");
    CallAboutUsevent();
}

void AboutUs::CallAboutUsevent() {
    Fetch(&EventManager::Aboutus,
          Answer<EventResponse<TitleDescription>>(
              this, AnswerOpening{"AboutUs Response: "},
              [](auto& self, EventResponse<TitleDescription>& response) { self.ProcessEventData(response); }));
}

void AboutUs::ProcessEventData(const EventResponse<TitleDescription>& response) {
    Show(response, td, true);
}

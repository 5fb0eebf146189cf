/*
 * Blanks the description when the page is enabled, then requests the terms; the answer reaches
 * TANDCdataProcess, which passes it to Show with data and asks for a title in capitals.
 */
#include "account/TermsAndConditionsPanel.h"

#include "engine/Label.h"
#include "shell/Answer.h"

void TermsAndConditionsPanel::OnEnable() {
    description->SetText("");
    CallTAndC();
}

void TermsAndConditionsPanel::CallTAndC() {
    Fetch(&EventManager::Terms,
          Answer<EventResponse<TitleDescription>>(
              this, AnswerOpening{"Terms Response: "},
              [](auto& self, EventResponse<TitleDescription>& response) { self.TANDCdataProcess(response); }));
}

void TermsAndConditionsPanel::TANDCdataProcess(const EventResponse<TitleDescription>& response) {
    Show(response, data, true);
}

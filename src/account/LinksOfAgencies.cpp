/*
 * Empties the description on opening, so that the text of an earlier visit is not seen while the
 * request runs, then fetches the page and hands the answer to the base class's Show.
 */
#include "account/LinksOfAgencies.h"

#include "engine/Label.h"
#include "shell/Answer.h"

void LinksOfAgencies::OnEnable() {
    description->SetText("");
    CallLinksOfOtherAgencies();
}

void LinksOfAgencies::CallLinksOfOtherAgencies() {
    Fetch(&EventManager::Links,
          Answer<EventResponse<TitleDescription>>(
              this, AnswerOpening{"ListOfOtherAgencies Reseponse: "},
              [](auto& self, EventResponse<TitleDescription>& response) { self.ProcessEventData(response); }));
}

void LinksOfAgencies::ProcessEventData(const EventResponse<TitleDescription>& response) {
    Show(response, td, false);
}

/*
 * Gives the text pages one fetch and one display path: a page passes the EventManager method to
 * call and a callback, and hands the answer to Show with its own record to fill.
 */
#include "account/InfoTextPage.h"

#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Wiring.h"
#include "shell/Answer.h"
#include "shell/TextCase.h"
#include "shell/UIManager.h"

void InfoTextPage::Awake() {
    engine::RequireWired(*this, {{"title", title}, {"description", description}});
}

void InfoTextPage::Fetch(Request request, EventManager::Callback callback) {
    auto* events = EventManager::Instance;
    // Checked before the loader is shown, so that no loader appears for a request that is never
    // sent.
    if (events == nullptr) {
        engine::Log::Error("InfoTextPage: no EventManager to fetch the page");
        return;
    }
    if (auto* ui = UIManager::Instance) {
        ui->DisplayLoader(true);
    }
    (events->*request)(std::move(callback));
}

void InfoTextPage::Show(const EventResponse<TitleDescription>& response, TitleDescription& kept,
                        bool upperCaseTitle) {
    if (!response.IsSuccess()) {
        ShowAnswerMessage(response.message);
        return;
    }
    kept = response.result;
    title->SetText(upperCaseTitle ? TextCase::ToUpper(kept.title) : kept.title);
    description->SetText(kept.description);
}

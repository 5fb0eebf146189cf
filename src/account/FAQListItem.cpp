/*
 * Fills one question row and passes its button tap on through a static event that carries no
 * argument, so a listener learns of a tap but not of which row.
 */
#include "account/FAQListItem.h"

#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Wiring.h"

engine::Event<> FAQListItem::onAnswerButtonClicked;

void FAQListItem::Awake() {
    engine::RequireWired(
        *this, {{"answerObject", answerObject}, {"question", question}, {"answer", answer}});
}

void FAQListItem::OnEnable() {
    answerObject->SetActive(false);
}

void FAQListItem::SetData(const FaqDetails& faq) {
    question->SetText(faq.question);
    answer->SetText(faq.answer);
}

void FAQListItem::OnOpanAnswerButtonTap() {
    onAnswerButtonClicked.Invoke();
}

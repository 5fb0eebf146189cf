#pragma once
// One question of the FAQ list. Its answer part is hidden whenever the item becomes active;
// the answer button shows or hides it (a binding of the design) and raises the shared event,
// so that the open FAQ page lays its list out again.

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "net/InfoRecords.h"

namespace engine {
class Label;
class Node;
} // namespace engine

class FAQListItem : public engine::Behaviour {
public:
    static engine::Event<> onAnswerButtonClicked;

    engine::Node* answerObject = nullptr;
    engine::Label* question = nullptr;
    engine::Label* answer = nullptr;

    void SetData(const FaqDetails& faq);
    void OnOpanAnswerButtonTap();

protected:
    void Awake() override;
    void OnEnable() override;
};

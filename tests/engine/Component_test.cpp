/*
 * Checks how a node finds its components by type: by their own class, by a base class, or by an
 * interface that is not a component at all. One node holds three components with overlapping
 * bases, so a lookup has to pick the first match or collect all of them. The lookups run twice,
 * then type ids are compared.
 */
#include "engine/Component.h"

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Node.h"

#include <gtest/gtest.h>

namespace {

// An interface beside Component, as screens implement platform services.
class Picker {
public:
    virtual ~Picker() = default;
    virtual int Pick() = 0;
};
// Reachable through two unrelated bases, so a lookup by Picker has to cross from the component
// side to the interface.
class PickerBehaviour : public engine::Behaviour, public Picker {
public:
    int Pick() override { return 7; }
};
class FancyLabel final : public engine::Label {};

TEST(Component, LookUpByTypeFindsTheTypeItsBasesAndInterfacesOnly) {
    engine::Engine engine;
    engine::Node* node = engine.Root()->AddChild("Node");
    auto* image = node->AddComponent<engine::Image>();
    auto* fancy = node->AddComponent<FancyLabel>();
    auto* picker = node->AddComponent<PickerBehaviour>();

    // Asked twice: the second answer comes from what the first one learnt.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(node->GetComponent<engine::Image>(), image);
        EXPECT_EQ(node->GetComponent<engine::Label>(), fancy);
        EXPECT_EQ(node->GetComponent<FancyLabel>(), fancy);
        // Both the image and the label are graphics; the single lookup returns the one added
        // first.
        EXPECT_EQ(node->GetComponent<engine::Graphic>(), image);
        EXPECT_EQ(node->GetComponents<engine::Graphic>().size(), 2u);
        EXPECT_EQ(node->GetComponents<engine::Behaviour>().size(), 3u);
        EXPECT_EQ(node->GetComponent<engine::Button>(), nullptr);
        ASSERT_NE(node->GetComponent<Picker>(), nullptr);
        EXPECT_EQ(node->GetComponent<Picker>()->Pick(), 7);
        // Image and Label share the base Graphic, but a cast between such siblings must give null.
        EXPECT_EQ(engine::ComponentCast<engine::Label>(static_cast<engine::Component*>(image)),
                  nullptr);
        EXPECT_EQ(engine::ComponentCast<const engine::Graphic>(
                      static_cast<const engine::Component*>(picker)),
                  nullptr);
    }
    EXPECT_NE(image->TypeId(), fancy->TypeId());
    // The id names the object's own class, FancyLabel, even though a lookup by Label finds it too.
    EXPECT_EQ(fancy->TypeId(), engine::ComponentTypeIdOf<FancyLabel>());
}

} // namespace

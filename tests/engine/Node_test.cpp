/*
 * Checks how nodes are ordered, searched and laid out. The tests build small trees under Root()
 * and compare child order, lookups by path, name or component type, and the rectangles worked out
 * from a parent's size. The layout numbers are whole or halves, so they compare exactly.
 */
#include "TestEngine.h"
#include "engine/Label.h"
#include "engine/Node.h"

#include <string>
#include <vector>

namespace enginetest {
namespace {

class Nodes : public EngineTest {
protected:
    std::vector<std::string> Names(const engine::Node* parent) {
        std::vector<std::string> names;
        for (int i = 0; i < parent->ChildCount(); ++i) {
            names.push_back(parent->GetChild(i)->Name());
        }
        return names;
    }
};

TEST_F(Nodes, SiblingOrder) {
    engine::Node* list = Root()->AddChild("List");
    for (const char* name : {"a", "b", "c", "d"}) {
        list->AddChild(name);
    }
    list->FindChild("a")->SetAsLastSibling();
    EXPECT_EQ(Names(list), (std::vector<std::string>{"b", "c", "d", "a"}));
    list->FindChild("d")->SetAsFirstSibling();
    EXPECT_EQ(Names(list), (std::vector<std::string>{"d", "b", "c", "a"}));
    // The index counts without the moved node: taking d out leaves b, c, a, and position 2 then
    // lies between c and a.
    list->FindChild("d")->SetSiblingIndex(2);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"b", "c", "d", "a"}));
    list->FindChild("b")->SetSiblingIndex(99); // clamped
    EXPECT_EQ(Names(list), (std::vector<std::string>{"c", "d", "a", "b"}));
    EXPECT_EQ(list->FindChild("a")->GetSiblingIndex(), 2);
}

TEST_F(Nodes, FindAndHierarchyQueries) {
    engine::Node* panel = Root()->AddChild("Panel");
    engine::Node* title = panel->AddChild("Header")->AddChild("Title");
    EXPECT_EQ(Root()->Find("Panel/Header/Title"), title);
    // A missing step in the middle of the path gives null, with no fallback to a Title elsewhere.
    EXPECT_EQ(Root()->Find("Panel/Missing/Title"), nullptr);
    EXPECT_TRUE(title->IsChildOf(panel));
    EXPECT_FALSE(panel->IsChildOf(title));
    panel->SetActive(false);
    EXPECT_TRUE(title->ActiveSelf());
    EXPECT_FALSE(title->ActiveInHierarchy());
    // A search by name reaches inactive subtrees and takes the earlier branch first.
    engine::Node* later = Root()->AddChild("Footer")->AddChild("Title");
    EXPECT_EQ(Root()->FindDescendant("Title"), title);
    EXPECT_EQ(Root()->FindDescendant("Footer")->FindDescendant("Title"), later);
    EXPECT_EQ(Root()->FindDescendant("Nowhere"), nullptr);
    // The search starts below the node, so a node does not find itself.
    EXPECT_EQ(title->FindDescendant("Title"), nullptr);
}

TEST_F(Nodes, ComponentQueriesSkipInactiveNodesUnlessAsked) {
    engine::Node* panel = Root()->AddChild("Panel");
    engine::Node* hidden = panel->AddChild("Hidden");
    hidden->SetActive(false);
    // Hidden comes before Shown, so passing true changes which label is found first, not just how
    // many.
    auto* hiddenLabel = hidden->AddComponent<engine::Label>();
    auto* shownLabel = panel->AddChild("Shown")->AddComponent<engine::Label>();
    EXPECT_EQ(panel->GetComponentInChildren<engine::Label>(), shownLabel);
    EXPECT_EQ(panel->GetComponentInChildren<engine::Label>(true), hiddenLabel);
    EXPECT_EQ(panel->GetComponentsInChildren<engine::Label>(true).size(), 2U);
    EXPECT_EQ(panel->GetComponent<engine::Label>(), nullptr);
    // The search towards the root begins at the node itself, whereas GetComponent on the panel
    // does not look at its children.
    EXPECT_EQ(shownLabel->GetNode()->GetComponentInParent<engine::Label>(), shownLabel);
    // A query by base type finds the label too.
    EXPECT_EQ(hiddenLabel->GetComponents<engine::Graphic>().size(), 1U);
}

TEST_F(Nodes, RectangleFollowsTheParentAndAnchors) {
    engine::Node* canvas = Root()->AddChild("Canvas");
    canvas->Rect().SetSizeDelta({1920, 1080});
    engine::Node* bar = canvas->AddChild("Bar");
    auto& rect = bar->Rect();
    // Stretched across the top: full width less 100, 80 high, pivot at its top centre.
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 1});
    // The size is the anchors' span plus the delta: 1920 * (1 - 0) - 100 = 1820 wide, 1080 * (1 -
    // 1) + 80 = 80 high.
    rect.SetSizeDelta({-100, 80});
    rect.SetAnchoredPosition({0, -20});
    EXPECT_EQ(rect.Size(), (engine::Vec2{1820, 80}));
    // The pivot sits 20 below the top edge, which is 540 above the canvas centre.
    EXPECT_EQ(rect.LocalPosition(), (engine::Vec3{0, 520, 0}));
    // The rectangle is measured from the pivot: x = -0.5 * 1820 = -910 and y = -1 * 80 = -80.
    EXPECT_EQ(rect.LocalRect(), (engine::Rect{-910, -80, 1820, 80}));

    // Both setters move the same position, seen from different origins: 500 from the canvas centre
    // is 500 - 540 = -40 from the top edge.
    rect.SetLocalPosition({10, 500, 0});
    EXPECT_EQ(rect.AnchoredPosition(), (engine::Vec2{10, -40}));
    // The wanted width is stored as a delta, 600 - 1920 = -1320, and not as a width.
    rect.SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, 600);
    EXPECT_EQ(rect.Width(), 600);
    EXPECT_EQ(rect.SizeDelta().x, -1320);
    // Only the parent changes, yet the width becomes 1000 - 1320 = -320; a negative result is not
    // clamped.
    canvas->Rect().SetSizeDelta({1000, 1000});
    EXPECT_EQ(rect.Width(), -320) << "anchored sizes follow the parent";
}

} // namespace
} // namespace enginetest

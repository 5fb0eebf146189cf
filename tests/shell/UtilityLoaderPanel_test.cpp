#include "ShellTest.h"
#include "engine/Label.h"
#include "shell/UtilityLoaderPanel.h"

namespace {

class LoaderTest : public shelltest::ShellTest {
protected:
    LoaderTest() {
        engine::Node* node = Root()->AddChild("loader");
        node->SetActive(false);
        loader = node->AddComponent<UtilityLoaderPanel>();
        loader->txtLoadingMessage = node->AddChild("Text")->AddComponent<engine::Label>();
        loader->transformRotationIcon = node->AddChild("Icon");
        node->AddComponent<enginetest::Recorder>("loader", journal);
        loader->rotation = {0, 0, -90};
    }

    float Angle() const { return loader->transformRotationIcon->Rect().LocalEulerAngles().z; }

    UtilityLoaderPanel* loader = nullptr;
};

TEST_F(LoaderTest, ShowingAVisibleLoaderChangesOnlyTheText) {
    loader->ShowLoader("");
    EXPECT_TRUE(loader->GetNode()->ActiveSelf());
    EXPECT_EQ(loader->txtLoadingMessage->Text(), "");
    loader->ShowLoader("Internet issue.\nTrying to reconnect with server");
    EXPECT_EQ(loader->txtLoadingMessage->Text(),
              "Internet issue.\nTrying to reconnect with server");
    EXPECT_EQ(journal, (std::vector<std::string>{"loader.Awake", "loader.OnEnable"}));
    loader->HideLoader();
    EXPECT_FALSE(loader->GetNode()->ActiveSelf());
}

TEST_F(LoaderTest, TheIconTurnsTheSameAmountAtAnyFrameRate) {
    for (const int fps : {30, 120}) {
        loader->HideLoader();
        loader->transformRotationIcon->Rect().SetLocalEulerAngles({});
        Frame();
        loader->ShowLoader("");
        const float start = Angle();
        FrameOf(1.0 / fps, fps); // one second
        EXPECT_NEAR(Angle() - start, -90.0f, 0.01f) << fps << " frames per second";
    }
    loader->HideLoader();
    const float stopped = Angle();
    Frame(10);
    EXPECT_EQ(Angle(), stopped);
}

} // namespace

/*
 * Shows and hides the loading overlay of the shell's scene and measures how far its icon turns.
 * The fixture builds the scene afresh for each test and keeps the loader it holds; a recorder on
 * the loader's node writes activation calls to the journal.
 */
#include "ShellTest.h"
#include "engine/Label.h"
#include "scene/ShellScene.h"
#include "shell/GameAssetData.h"
#include "shell/UIManager.h"
#include "shell/UtilityLoaderPanel.h"

namespace {

class LoaderTest : public shelltest::ShellTest {
protected:
    LoaderTest() {
        // The designed loader, in the shell's scene.
        loader = ShellScene::Build(Root(), &session).uiManager->loaderPanel;
        loader->GetNode()->AddComponent<enginetest::Recorder>("loader", journal);
        loader->rotation = {0, 0, -90};
    }

    float Angle() const { return loader->transformRotationIcon->Rect().LocalEulerAngles().z; }

    GameAssetData session;
    UtilityLoaderPanel* loader = nullptr;
};

TEST_F(LoaderTest, ShowingAVisibleLoaderChangesOnlyTheText) {
    loader->ShowLoader("");
    EXPECT_TRUE(loader->GetNode()->ActiveSelf());
    EXPECT_EQ(loader->txtLoadingMessage->Text(), "");
    loader->ShowLoader("Internet issue.\nTrying to reconnect with server");
    EXPECT_EQ(loader->txtLoadingMessage->Text(),
              "Internet issue.\nTrying to reconnect with server");
    // One OnEnable after two ShowLoader calls: the second call found the node active and did not
    // switch it off and on.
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
        // 30 frames of 1/30 s or 120 of 1/120 s make one second, so -90 degrees a second gives -90
        // both times.
        FrameOf(1.0 / fps, fps); // one second
        EXPECT_NEAR(Angle() - start, -90.0f, 0.01f) << fps << " frames per second";
    }
    loader->HideLoader();
    const float stopped = Angle();
    Frame(10);
    EXPECT_EQ(Angle(), stopped);
}

} // namespace

#pragma once
// The wallet screens on the designed scene with a logged-in player in the lobby: a test taps
// the real controls by their scene names, expects the request the screen sends through the
// in-memory peer and answers it as the server would.

#include "connection/BackgroundManager.h"
#include "engine/Texture.h"
#include "scene/Prefabs.h"
#include "scene/WalletScreens.h"
#include "shell/NumberFormat.h"
#include "support/ScreenFixture.h"
#include "wallet/AddBankAccountPanel.h"
#include "wallet/BalancePanel.h"
#include "wallet/DepositMoney.h"
#include "wallet/MyWinningsPanel.h"
#include "wallet/TransactionHistoryPanel.h"
#include "wallet/WithdrawMoney.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace wallettest {

using screentest::ClientEvent;
using screentest::Json;

class WalletTest : public screentest::ScreenTest {
protected:
    void SetUp() override {
        engine.Root()->AddChild("Background")->AddComponent<BackgroundManager>();
        Build();
        Connect();
        session.IsLoggedIn = true;
        session.SetPlayerId("p-7");
        session.SetEnableWalletFeature(true);
        lobby->OpenWalletPanel();
    }

    // The control of this name under `screen`, clicked as a player taps it.
    void Tap(const engine::Component* screen, const std::string& name) {
        engine::Node* node = screen->GetNode()->FindDescendant(name);
        ASSERT_NE(node, nullptr) << name;
        auto* button = node->GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr) << name;
        EXPECT_TRUE(button->Click()) << name;
    }
    engine::InputField* Field(const engine::Component* screen, const std::string& name) {
        engine::Node* node = screen->GetNode()->FindDescendant(name);
        return node != nullptr ? node->GetComponent<engine::InputField>() : nullptr;
    }
    static Json Payload(const ClientEvent& event) {
        return Json::parse(event.frame.substr(event.frame.find('['))).at(1);
    }
    bool PopupSays(const std::string& message) const {
        return Shown(popup) && popup->txtMessage->Text() == message;
    }
    void ClosePopup() { popup->HidePopup(); }
    static std::shared_ptr<engine::Texture> Picture(int width) {
        auto texture = std::make_shared<engine::Texture>(width, 4);
        texture->Fill({200, 40, 40, 255});
        return texture;
    }
};

} // namespace wallettest

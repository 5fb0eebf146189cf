#include "app/AutoPlayer.h"

#include "account/ForgotPasswordPanel.h"
#include "account/LoginPanel.h"
#include "account/ProfilePanel.h"
#include "account/SettingPanel.h"
#include "account/SignupPanel.h"
#include "account/SubSettingPanel.h"
#include "engine/Button.h"
#include "engine/InputField.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/Toggle.h"
#include "game/bingo/BingoGamePanel.h"
#include "game/bingo/BingoGamePlayPanel.h"
#include "game/bingo/BingoGameTicketPurchasePanel.h"
#include "lobby/GamePlanPanel.h"
#include "lobby/GamePlanTicket.h"
#include "lobby/GameScoreCardPanel.h"
#include "lobby/PrefabScoreCardPlayerData.h"
#include "lobby/LobbyGameSelection.h"
#include "lobby/LobbyPanel.h"
#include "lobby/TopBarPanel.h"
#include "notify/NotificationPanel.h"
#include "scene/AccountScreens.h"
#include "scene/GameScreens.h"
#include "scene/LobbyScreens.h"
#include "startup/SplashScreenPanel.h"
#include "shell/UIManager.h"
#include "shell/UtilityLoaderPanel.h"
#include "shell/UtilityMessagePanel.h"
#include "wallet/InAppPurchasePanel.h"
#include "wallet/WalletPanel.h"
#include "wallet/WithdrawPanel.h"

#include <cstdlib>
#include <iostream>
#include <string_view>
#include <utility>
#include <vector>

namespace {

bool Shown(const engine::Component* component) {
    return component != nullptr && component->GetNode()->ActiveInHierarchy();
}

std::string TextOf(const engine::Label* label) {
    return label != nullptr ? label->Text() : std::string();
}

// The length in bytes of the UTF-8 character that starts at `lead`.
std::size_t CharacterLength(unsigned char lead) {
    if (lead >= 0xF0) {
        return 4;
    }
    if (lead >= 0xE0) {
        return 3;
    }
    if (lead >= 0xC0) {
        return 2;
    }
    return 1;
}

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

double Now() {
    return engine::Time::UnscaledTime();
}

} // namespace

AutoPlayer* AutoPlayer::Attach(engine::Node* root) {
    return Attach(root, std::cout);
}

AutoPlayer* AutoPlayer::Attach(engine::Node* root, std::ostream& out) {
    auto* player = root->AddChild("AutoPlayer")->AddComponent<AutoPlayer>();
    player->SetOutput(out);
    return player;
}

void AutoPlayer::Say(const std::string& line) {
    std::ostream& out = out_ != nullptr ? *out_ : std::cout;
    // Flushed line by line: a test reads the lines while the program runs.
    out << "autoplay: " << line << std::endl;
}

void AutoPlayer::Start() {
    email_ = Variable(EMAIL_VARIABLE);
    password_ = Variable(PASSWORD_VARIABLE);
    haveCredentials_ = !email_.empty() && !password_.empty();
    const std::string remember = Variable(REMEMBER_VARIABLE);
    if (remember == "0") {
        remember_ = false;
    } else if (remember.empty() || remember == "1") {
        remember_ = true;
    } else {
        remember_ = true;
        Say(std::string(REMEMBER_VARIABLE) + " takes 1 or 0; remembering the login");
    }
    Say("started");
}

void AutoPlayer::Update() {
    WatchScreens();
    WatchPopup();
    WatchBalance();
    WatchScoreCard();
    PlayLogin();
    PlayRoadIntoGame();
}

void AutoPlayer::WatchScreens() {
    UIManager* ui = UIManager::Instance;
    if (ui == nullptr) {
        return;
    }
    LobbyPanel* lobby = ui->lobbyPanel;
    const std::vector<std::pair<const char*, const engine::Component*>> screens = {
        {"SplashScreenPanel", ui->splashScreenPanel},
        {"LoginPanel", ui->loginPanel},
        {"SignupPanel", ui->signupPanel},
        {"ForgotPasswordPanel", ui->forgotPasswordPanel},
        {"TopBarPanel", ui->topBarPanel},
        {"LobbyPanel", lobby},
        {"LobbyGameSelection", lobby != nullptr ? lobby->lobbyGameSelection : nullptr},
        {"GamePlanPanel", lobby != nullptr ? lobby->gamePlanPanel : nullptr},
        {"WalletPanel", lobby != nullptr ? lobby->walletPanel : nullptr},
        {"WithdrawPanel", lobby != nullptr ? lobby->withdrawPanel : nullptr},
        {"NotificationPanel", ui->notificationPanel},
        {"ProfilePanel", ui->profilePanel},
        {"SettingPanel", ui->settingPanel},
        {"SubSettingPanel", ui->subSettingPanel},
        {"InAppPurchasePanel", ui->inAppPurchasePanel},
        {"BingoGameTicketPurchasePanel",
         ui->bingoGamePanel != nullptr ? ui->bingoGamePanel->bingoGameTicketPurchasePanel : nullptr},
        {"BingoGamePlayPanel",
         ui->bingoGamePanel != nullptr ? ui->bingoGamePanel->bingoGamePlayPanel : nullptr},
    };
    for (const auto& [name, panel] : screens) {
        const bool shown = Shown(panel);
        bool& was = shown_[name];
        if (shown && !was) {
            Say(std::string("screen ") + name + " opened");
            if (std::string_view(name) == "LobbyGameSelection") {
                Say(typedAnything_ ? "lobby shown"
                                   : "lobby shown without logging in (remembered player)");
            }
        }
        was = shown;
    }
}

void AutoPlayer::WatchPopup() {
    UIManager* ui = UIManager::Instance;
    UtilityMessagePanel* popup = ui != nullptr ? ui->messagePopup : nullptr;
    if (!Shown(popup)) {
        popupShown_ = false;
        return;
    }
    const std::string title = TextOf(popup->txtTitle);
    const std::string text = TextOf(popup->txtMessage);
    if (!popupShown_ || text != popupText_) {
        popupShown_ = true;
        popupText_ = text;
        popupSince_ = Now();
        popupAnswered_ = false;
        Say(title.empty() ? "popup \"" + text + "\"" : "popup \"" + title + "\": \"" + text + "\"");
    }
    if (popupAnswered_ || Now() - popupSince_ < POPUP_THINK_SECONDS) {
        return;
    }
    popupAnswered_ = true;
    // The two dialogs the login can raise; a plain message is acknowledged.
    auto answer = [this](engine::Button* button, const engine::Label* caption) {
        const std::string name = TextOf(caption);
        Say("answered \"" + name + "\"");
        button->Click();
    };
    if (Shown(popup->btnPositiveAction) && TextOf(popup->txtPositiveButton) == "Login") {
        answer(popup->btnPositiveAction, popup->txtPositiveButton);
    } else if (Shown(popup->btnNegativeAction) && TextOf(popup->txtNegativeButton) == "Exit Game") {
        answer(popup->btnNegativeAction, popup->txtNegativeButton);
    } else if (Shown(popup->btnOk)) {
        answer(popup->btnOk, popup->txtOkButton);
    }
}

void AutoPlayer::WatchBalance() {
    UIManager* ui = UIManager::Instance;
    TopBarPanel* bar = ui != nullptr ? ui->topBarPanel : nullptr;
    if (!Shown(bar)) {
        balanceLine_.clear();
        return;
    }
    const std::string line =
        "balance " + TextOf(bar->txtCurrency) + " / points " + TextOf(bar->txtChips);
    if (line != balanceLine_) {
        balanceLine_ = line;
        Say(line);
    }
}

void AutoPlayer::WatchScoreCard() {
    UIManager* ui = UIManager::Instance;
    GameScoreCardPanel* card = ui != nullptr ? ui->gameScoreCardPanel : nullptr;
    const bool shown = Shown(card);
    if (shown && !scoreCardShown_) {
        Say("screen GameScoreCardPanel opened");
        engine::Node* rows = card->transformContainer;
        for (int i = 0; rows != nullptr && i < rows->ChildCount(); ++i) {
            const auto* row = rows->GetChild(i)->GetComponent<PrefabScoreCardPlayerData>();
            if (row == nullptr) {
                continue;
            }
            const bool badge = row->txtRank->GetNode()->Parent()->ActiveInHierarchy();
            Say("score card: " + (badge ? "rank " + TextOf(row->txtRank) : std::string("-")) +
                " | " + TextOf(row->txtPlayerName) + " | " + TextOf(row->txtWinningType) + " | " +
                TextOf(row->txtTotalWinnings));
        }
    }
    scoreCardShown_ = shown;
}

bool AutoPlayer::TypeNext(engine::InputField* field, const std::string& text) {
    if (typed_ >= text.size()) {
        return true;
    }
    if (Now() - stepSince_ < KEY_SECONDS) {
        return false;
    }
    stepSince_ = Now();
    if (!field->IsFocused()) {
        field->ActivateInputField();
    }
    const std::size_t length =
        std::min(CharacterLength(static_cast<unsigned char>(text[typed_])), text.size() - typed_);
    field->TypeText(std::string_view(text).substr(typed_, length));
    typed_ += length;
    typedAnything_ = true;
    return typed_ >= text.size();
}

void AutoPlayer::PlayLogin() {
    UIManager* ui = UIManager::Instance;
    LoginPanel* login = ui != nullptr ? ui->loginPanel : nullptr;
    if (!Shown(login)) {
        // Closed (logged in, or another screen): the next time it opens it is filled again.
        step_ = LoginStep::Waiting;
        return;
    }
    // Nothing is typed under a popup or the loader.
    if (Shown(ui->messagePopup) || Shown(ui->loaderPanel)) {
        return;
    }
    switch (step_) {
    case LoginStep::Waiting:
        if (!haveCredentials_) {
            Say(std::string(EMAIL_VARIABLE) + " or " + PASSWORD_VARIABLE +
                " is not set: the login is left to the player");
            step_ = LoginStep::Done;
            return;
        }
        step_ = LoginStep::Thinking;
        stepSince_ = Now();
        return;
    case LoginStep::Thinking:
        if (Now() - stepSince_ >= THINK_SECONDS) {
            step_ = LoginStep::TypingEmail;
            typed_ = 0;
        }
        return;
    case LoginStep::TypingEmail:
        if (login->inputEmailUsername == nullptr) {
            Say("the login panel has no e-mail field");
            step_ = LoginStep::Done;
            return;
        }
        if (typed_ == 0 && !login->inputEmailUsername->Text().empty()) {
            // A remembered e-mail may be filled in already: typed again from the start.
            login->inputEmailUsername->SetText("");
        }
        if (TypeNext(login->inputEmailUsername, email_)) {
            Say("typed the e-mail " + login->inputEmailUsername->Text());
            step_ = LoginStep::TypingPassword;
            typed_ = 0;
        }
        return;
    case LoginStep::TypingPassword:
        if (login->inputPassword == nullptr) {
            Say("the login panel has no password field");
            step_ = LoginStep::Done;
        } else if (TypeNext(login->inputPassword, password_)) {
            Say("typed the password");
            step_ = LoginStep::Remember;
        }
        return;
    case LoginStep::Remember:
        if (login->toggleIsRemember != nullptr && login->toggleIsRemember->IsOn() != remember_) {
            login->toggleIsRemember->Click();
        }
        if (login->toggleIsRemember != nullptr) {
            Say(std::string("remember ") + (login->toggleIsRemember->IsOn() ? "on" : "off"));
        }
        step_ = LoginStep::Tap;
        stepSince_ = Now();
        return;
    case LoginStep::Tap: {
        if (Now() - stepSince_ < POPUP_THINK_SECONDS) {
            return;
        }
        step_ = LoginStep::Done;
        engine::Node* node = login->GetNode()->FindDescendant(AccountScreens::LOGIN_BUTTON_NAME);
        auto* button = node != nullptr ? node->GetComponent<engine::Button>() : nullptr;
        if (button == nullptr) {
            Say("the login panel has no login button");
            return;
        }
        if (login->inputPassword != nullptr) {
            login->inputPassword->DeactivateInputField();
        }
        Say("tapped the login button");
        button->Click();
        return;
    }
    case LoginStep::Done:
        return;
    }
}

// The road into a game: plan, purchase, play. Each step waits for its screen, for the loader
// and any popup to be gone, and for a moment of looking, then taps the screen's own button.
namespace {

bool Usable(const engine::Button* button) {
    return button != nullptr && button->GetNode()->ActiveInHierarchy() && button->IsInteractable();
}

engine::Button* ButtonNamed(const engine::Component* screen, const char* name) {
    engine::Node* node = screen != nullptr ? screen->GetNode()->FindDescendant(name) : nullptr;
    return node != nullptr ? node->GetComponent<engine::Button>() : nullptr;
}

} // namespace

void AutoPlayer::PlayRoadIntoGame() {
    UIManager* ui = UIManager::Instance;
    if (ui == nullptr || ui->lobbyPanel == nullptr || ui->bingoGamePanel == nullptr ||
        road_ == RoadStep::Done || Shown(ui->messagePopup) || Shown(ui->loaderPanel)) {
        roadSince_ = -1;
        return;
    }
    GamePlanPanel* plan = ui->lobbyPanel->gamePlanPanel;
    TicketPurchasePanel* purchase = ui->bingoGamePanel->bingoGameTicketPurchasePanel;
    // A moment of looking at a calm screen before each tap.
    auto looked = [this](double seconds = THINK_SECONDS) {
        if (roadSince_ < 0) {
            roadSince_ = Now();
        }
        return Now() - roadSince_ >= seconds;
    };
    auto tapped = [this](engine::Button* button, const std::string& line) {
        roadSince_ = -1;
        Say(line);
        button->Click();
    };
    switch (road_) {
    case RoadStep::Lobby: {
        engine::Button* tile = ButtonNamed(ui->lobbyPanel, LobbyScreens::BINGO_BUTTON_NAME);
        if (Shown(ui->lobbyPanel->lobbyGameSelection) && Usable(tile) &&
            looked(LOBBY_THINK_SECONDS)) {
            road_ = RoadStep::Plan;
            tapped(tile, "tapped the bingo game");
        }
        return;
    }
    case RoadStep::Plan: {
        if (!Shown(plan)) {
            return;
        }
        GamePlanTicket* offer = nullptr;
        for (const auto& card : plan->gamePlanList) {
            if (card && Usable(card->btnBuy)) {
                offer = card.Get();
                break;
            }
        }
        if (offer == nullptr) {
            if (!saidNoBuy_ && !plan->gamePlanList.empty()) {
                saidNoBuy_ = true;
                Say("no game of the plan offers Buy");
            }
            return;
        }
        if (looked()) {
            roadGameId_ = offer->GameId();
            roadGameNumber_ = offer->gamePlanRoomData->gameNumber;
            road_ = RoadStep::Purchase;
            tapped(offer->btnBuy, "tapped Buy on game " + roadGameNumber_);
        }
        return;
    }
    case RoadStep::Purchase:
        // Buy becomes usable once the game's terms are in; the count starts at their minimum.
        if (Shown(purchase) && Usable(purchase->btnBuy) && looked()) {
            road_ = RoadStep::AwaitPlay;
            tapped(purchase->btnBuy, "bought " + std::to_string(purchase->ticketCount) +
                                         " tickets for game " + roadGameNumber_);
        } else if (Shown(plan)) {
            Say("the purchase for game " + roadGameNumber_ + " was left");
            road_ = RoadStep::Plan;
        }
        return;
    case RoadStep::AwaitPlay: {
        if (Shown(purchase)) {
            if (looked()) {
                Say("the purchase for game " + roadGameNumber_ + " was refused");
                road_ = RoadStep::Done;
            }
            return;
        }
        GamePlanTicket* card = Shown(plan) ? plan->GetGamePlanTicket(roadGameId_) : nullptr;
        if (card != nullptr && Usable(card->btnPlay) && looked()) {
            road_ = RoadStep::Done;
            tapped(card->btnPlay, "tapped Play on game " + roadGameNumber_);
        }
        return;
    }
    case RoadStep::Done:
        return;
    }
}

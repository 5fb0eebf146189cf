/*
 * Plays the program through its own widgets: Update runs once a frame, first prints what changed
 * on screen, then types into fields or clicks buttons. The login, the road into a game and the
 * live game each keep their step in members, do a little per call and return, so nothing here
 * blocks the frame loop. Panels are found through UIManager::Instance on each call. Actions wait
 * while a popup or the loader is up, and the popup watcher answers popups after a pause. The
 * printed lines are meant for a script to follow, so their wording and order matter.
 */
#include "app/AutoPlayer.h"

#include "account/ForgotPasswordPanel.h"
#include "account/LoginPanel.h"
#include "account/ProfilePanel.h"
#include "account/SettingPanel.h"
#include "account/SignupPanel.h"
#include "account/SubSettingPanel.h"
#include "connection/GameSocketManager.h"
#include "engine/Button.h"
#include "engine/Dropdown.h"
#include "engine/InputField.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/Toggle.h"
#include "game/bingo/BingoGamePanel.h"
#include "game/bingo/BingoGamePlayPanel.h"
#include "game/bingo/BingoGameTicketPurchasePanel.h"
#include "game/bingo/BingoTicketSingleCellData.h"
#include "game/bingo/PrefabBingoGameTicket5x5.h"
#include "game/bingo/PrefabPongoGameTicket4x4.h"
#include "game/pongo/PongoGamePanel.h"
#include "game/pongo/PongoGamePlayPanel.h"
#include "game/pongo/PongoGameTicketPurchasePanel.h"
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
#include "scene/LiveGameScreens.h"
#include "scene/LobbyScreens.h"
#include "shell/GameAssetData.h"
#include "shell/Utility.h"
#include "startup/SplashScreenPanel.h"
#include "shell/UIManager.h"
#include "shell/UtilityLoaderPanel.h"
#include "shell/UtilityMessagePanel.h"
#include "social/ChatPanel.h"
#include "social/PrefabChatHistoryData.h"
#include "wallet/InAppPurchasePanel.h"
#include "wallet/WalletPanel.h"
#include "wallet/WithdrawPanel.h"

#include <cstdlib>
#include <iostream>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Accepts null, so callers can pass panels that do not exist yet. A panel under a hidden parent
// counts as not shown.
bool Shown(const engine::Component* component) {
    return component != nullptr && component->GetNode()->ActiveInHierarchy();
}

std::string TextOf(const engine::Label* label) {
    return label != nullptr ? label->Text() : std::string();
}

// The length in bytes of the UTF-8 character that starts at `lead`.
std::size_t CharacterLength(unsigned char lead) {
    // The tests run from the highest lead byte down, because each one only checks a lower bound:
    // 0xE2 fails the first and matches the second, giving 3. ASCII and continuation bytes fall
    // through to 1, so typing always moves forward.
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

// An unset variable and an empty one look the same to the callers.
std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

// The one clock behind the waits in this player; times stored in members are compared only with
// this value.
double Now() {
    return engine::Time::UnscaledTime();
}

} // namespace

AutoPlayer* AutoPlayer::Attach(engine::Node* root) {
    return Attach(root, std::cout);
}

// The player sits on a child node of its own. The stream is kept for later use by Say, so it must
// outlive the player.
AutoPlayer* AutoPlayer::Attach(engine::Node* root, std::ostream& out) {
    auto* player = root->AddChild("AutoPlayer")->AddComponent<AutoPlayer>();
    player->SetOutput(out);
    return player;
}

// Falls back to standard output as long as no stream has been set.
void AutoPlayer::Say(const std::string& line) {
    std::ostream& out = out_ != nullptr ? *out_ : std::cout;
    // Flushed line by line: a test reads the lines while the program runs.
    out << "autoplay: " << line << std::endl;
}

void AutoPlayer::Start() {
    email_ = Variable(EMAIL_VARIABLE);
    password_ = Variable(PASSWORD_VARIABLE);
    // Both values are needed; with only one of them PlayLogin leaves the form to a human.
    haveCredentials_ = !email_.empty() && !password_.empty();
    const std::string remember = Variable(REMEMBER_VARIABLE);
    if (remember == "0") {
        remember_ = false;
    } else if (remember.empty() || remember == "1") {
        remember_ = true;
    } else {
        // An unknown value is reported but still means remembering, the same as an unset variable.
        remember_ = true;
        Say(std::string(REMEMBER_VARIABLE) + " takes 1 or 0; remembering the login");
    }
    chatText_ = Variable(CHAT_VARIABLE);
    const std::string steps = Variable(AutoPlayerSteps::STEPS_VARIABLE);
    if (!steps_.Load(steps)) {
        Say(std::string(AutoPlayerSteps::STEPS_VARIABLE) + " has a step that is not tap:, shot: "
            "or quit; no steps are run");
    }
    // After the server's answer to the re-binding: a refusal has logged the player out.
    GameSocketManager::OnSocketReconnected.Add(this, [this] {
        const GameAssetData* session =
            UIManager::Instance ? UIManager::Instance->gameAssetData : nullptr;
        if (session != nullptr && session->IsLoggedIn) {
            Say("re-bound after the reconnection");
            // Asks for a fresh room state line only if a game was on screen. Elsewhere there is no
            // room to describe, and opening a play screen sets the flag anyway.
            roomStatePending_ = liveShown_;
        } else {
            Say("re-binding refused: logged out");
        }
    });
    Say("started");
}

void AutoPlayer::WatchConnection() {
    // Prints only when the state flips, not on every frame.
    const bool connected = GameSocketManager::SocketConnected();
    if (connected != connected_) {
        connected_ = connected;
        Say(connected ? "connection back" : "connection lost");
    }
}

// Prints one summary per request: the flag is set when a play screen opens and after a
// reconnection, and cleared once the line can be written. Until then it is tried again every
// frame.
template <class Panel> void AutoPlayer::WatchRoomState(const Panel& play) {
    // The room state is on screen once its ticket build has ended and hidden the loader.
    if (!roomStatePending_ || !play.gameHistory || Shown(UIManager::Instance->loaderPanel)) {
        return;
    }
    roomStatePending_ = false;
    // A set, so that a number counts once however often the history lists it.
    std::set<int> drawn;
    for (const auto& entry : play.withdrawNumberDataHistoryList) {
        drawn.insert(entry.number);
    }
    std::string tickets;
    int drawnCells = 0;
    int marked = 0;
    for (const auto* ticket : play.ticketList) {
        tickets += (tickets.empty() ? "" : ",") + ticket->TicketId();
        for (const auto* cell : ticket->ticketCellList) {
            // Counts cells, not numbers: if 17 was drawn and stands on two tickets, it adds 2. The
            // free cell is left out of `marked` because it is never daubed.
            drawnCells += drawn.count(cell->Number()) > 0 ? 1 : 0;
            marked += cell->isNumberSelected && !cell->isEmptyCell ? 1 : 0;
        }
    }
    Say("room state: " + play.gameHistory->gameStatus + ", drawn " +
        std::to_string(play.withdrawNumberDataHistoryList.size()) + ", marked " +
        std::to_string(marked) + " of " + std::to_string(drawnCells) + " drawn cells, tickets " +
        (tickets.empty() ? "none" : tickets));
}

// The watchers run before the actions, so a screen is announced before anything is tapped on it.
// WatchScreens also has to precede the purchase queue check and the scripted steps, which both
// wait for the lobbyShown_ flag it sets.
void AutoPlayer::Update() {
    WatchConnection();
    WatchScreens();
    // Before the popup: a purchase is said to be queued before its answer shows.
    WatchPurchaseQueue();
    WatchPopup();
    WatchBalance();
    WatchScoreCard();
    PlayLogin();
    // Scripted steps, when given, take the place of the road into a game.
    if (steps_.Empty()) {
        PlayRoadIntoGame();
        PlayLiveGame();
    } else if (lobbyShown_) {
        steps_.Update(Now(), [this](const std::string& line) { Say(line); });
        // A step may have changed the queue, so it is looked at again in the same frame, ahead of
        // the popup that may follow.
        WatchPurchaseQueue();
    }
}

void AutoPlayer::WatchPurchaseQueue() {
    if (!lobbyShown_ || Utility::Instance == nullptr) {
        return;
    }
    // The stored queue once; later changes reach the session state.
    const GameAssetData* session = UIManager::Instance ? UIManager::Instance->gameAssetData : nullptr;
    std::optional<IAPOfflineData> queue;
    // A negative queued_ means that nothing has been reported yet. The first reading therefore
    // always prints, even a count of 0.
    if (queued_ < 0) {
        queue = Utility::Instance->GetOfflineIAPData();
    } else if (session != nullptr && session->iapOfflineData) {
        queue = session->iapOfflineData;
    } else {
        return;
    }
    // No stored queue counts as an empty one.
    const long count = queue ? static_cast<long>(queue->iapDataList.size()) : 0;
    if (count != queued_) {
        queued_ = count;
        Say("chip purchases queued " + std::to_string(count));
    }
}

void AutoPlayer::WatchScreens() {
    UIManager* ui = UIManager::Instance;
    if (ui == nullptr) {
        return;
    }
    LobbyPanel* lobby = ui->lobbyPanel;
    // Built anew on each call because the inner panels hang off parents that may still be null;
    // such entries stay in the list as null and count as hidden.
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
        {"PongoGameTicketPurchasePanel",
         ui->pongoGamePanel != nullptr ? ui->pongoGamePanel->pongoGameTicketPurchasePanel : nullptr},
        {"PongoGamePlayPanel",
         ui->pongoGamePanel != nullptr ? ui->pongoGamePanel->pongoGamePlayPanel : nullptr},
    };
    for (const auto& [name, panel] : screens) {
        const bool shown = Shown(panel);
        // A name seen for the first time starts as false, so a panel that is already open at the
        // first look is announced too.
        bool& was = shown_[name];
        if (shown && !was) {
            Say(std::string("screen ") + name + " opened");
            // The game selection is the sign that the player is logged in. If no key was typed
            // before it appeared, the session came from a remembered login.
            if (std::string_view(name) == "LobbyGameSelection") {
                Say(typedAnything_ ? "lobby shown"
                                   : "lobby shown without logging in (remembered player)");
                lobbyShown_ = true;
            }
        }
        was = shown;
    }
}

void AutoPlayer::WatchPopup() {
    UIManager* ui = UIManager::Instance;
    UtilityMessagePanel* popup = ui != nullptr ? ui->messagePopup : nullptr;
    if (!Shown(popup)) {
        // Forgetting the popup when it closes makes the same message count as new when it opens
        // again.
        popupShown_ = false;
        return;
    }
    const std::string title = TextOf(popup->txtTitle);
    const std::string text = TextOf(popup->txtMessage);
    // A changed text in a popup that stayed open is treated as a new popup: it is printed, and its
    // thinking time starts over.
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
    // Set before looking for a button, so that a popup with none of the expected buttons is left
    // alone instead of being tried every frame.
    popupAnswered_ = true;
    // The two dialogs the login can raise; a plain message is acknowledged.
    auto answer = [this](engine::Button* button, const engine::Label* caption) {
        // The caption is read and printed before the click, so this line comes ahead of everything
        // the click sets off.
        const std::string name = TextOf(caption);
        Say("answered \"" + name + "\"");
        button->Click();
    };
    // The order decides when several buttons show: "Login" first, then "Exit Game", then the plain
    // OK.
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
        // Clearing the line makes the balance print again when the bar comes back, even if it has
        // not changed.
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
    // Rows are read only in the frame in which the card is first seen open, so they must be filled
    // by then to be printed.
    if (shown && !scoreCardShown_) {
        Say("screen GameScoreCardPanel opened");
        engine::Node* rows = card->transformContainer;
        for (int i = 0; rows != nullptr && i < rows->ChildCount(); ++i) {
            const auto* row = rows->GetChild(i)->GetComponent<PrefabScoreCardPlayerData>();
            if (row == nullptr) {
                continue;
            }
            // The rank text sits inside a badge node. With the badge hidden the label may still
            // hold text, so its visibility decides between the rank and "-".
            const bool badge = row->txtRank->GetNode()->Parent()->ActiveInHierarchy();
            Say("score card: " + (badge ? "rank " + TextOf(row->txtRank) : std::string("-")) +
                " | " + TextOf(row->txtPlayerName) + " | " + TextOf(row->txtWinningType) + " | " +
                TextOf(row->txtTotalWinnings));
        }
    }
    scoreCardShown_ = shown;
}

// Types at most one character per call and returns true once `text` is complete. The caller must
// set typed_ to 0 before a new field, and call again on later frames while the result is false.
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
    // typed_ counts bytes, but whole characters are sent: "é" is two bytes in UTF-8, so it goes in
    // at once and typed_ grows by 2. The minimum keeps a cut-off last character from running past
    // the end.
    const std::size_t length =
        std::min(CharacterLength(static_cast<unsigned char>(text[typed_])), text.size() - typed_);
    field->TypeText(std::string_view(text).substr(typed_, length));
    typed_ += length;
    typedAnything_ = true;
    return typed_ >= text.size();
}

// A step machine that makes at most one move per call: wait, think, type the e-mail, type the
// password, set the remember toggle, tap. Done lasts until the panel closes, so a failed login is
// not repeated while the panel stays open.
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
        // The thinking pause is counted from the first frame in which the panel is free of popups
        // and the loader.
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
        // typed_ is 0 only until the first character goes in, so text typed by the player itself
        // is not wiped on later frames.
        if (typed_ == 0 && !login->inputEmailUsername->Text().empty()) {
            // A remembered e-mail may be filled in already: typed again from the start.
            login->inputEmailUsername->SetText("");
        }
        if (TypeNext(login->inputEmailUsername, email_)) {
            Say("typed the e-mail " + login->inputEmailUsername->Text());
            step_ = LoginStep::TypingPassword;
            // Restarts the count for the password field, which shares typed_ with this one.
            typed_ = 0;
        }
        return;
    case LoginStep::TypingPassword:
        if (login->inputPassword == nullptr) {
            Say("the login panel has no password field");
            step_ = LoginStep::Done;
        } else if (TypeNext(login->inputPassword, password_)) {
            // Unlike the e-mail, the password is not repeated in the output.
            Say("typed the password");
            step_ = LoginStep::Remember;
        }
        return;
    case LoginStep::Remember:
        // Clicked only when the toggle differs from the wish, since a click on a matching one
        // would turn it the wrong way. The line below reports the state read back from the toggle.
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
        // Set before the button is looked up, so a missing button is reported once and the tap is
        // not repeated.
        step_ = LoginStep::Done;
        engine::Node* node = login->GetNode()->FindDescendant(AccountScreens::LOGIN_BUTTON_NAME);
        auto* button = node != nullptr ? node->GetComponent<engine::Button>() : nullptr;
        if (button == nullptr) {
            Say("the login panel has no login button");
            return;
        }
        if (login->inputPassword != nullptr) {
            // Ends editing of the password field before the tap.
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

// A button can be visible and still refuse taps, so both are tested.
bool Usable(const engine::Button* button) {
    return button != nullptr && button->GetNode()->ActiveInHierarchy() && button->IsInteractable();
}

// Gives null if the screen, the named node or its button is missing. Usable accepts that null, so
// the two can be chained.
engine::Button* ButtonNamed(const engine::Component* screen, const char* name) {
    engine::Node* node = screen != nullptr ? screen->GetNode()->FindDescendant(name) : nullptr;
    return node != nullptr ? node->GetComponent<engine::Button>() : nullptr;
}

} // namespace

// Moves through Lobby, Plan, Purchase and AwaitPlay to Done, with pongo_ choosing the panels and
// the tile. Waiting for a screen has no time limit, and after Done the player makes no further
// attempt to enter a game.
void AutoPlayer::PlayRoadIntoGame() {
    UIManager* ui = UIManager::Instance;
    if (ui == nullptr || ui->lobbyPanel == nullptr ||
        (pongo_ ? ui->pongoGamePanel == nullptr : ui->bingoGamePanel == nullptr) ||
        road_ == RoadStep::Done || Shown(ui->messagePopup) || Shown(ui->loaderPanel)) {
        // Any interruption resets the looking time, so a full pause follows once the screen is
        // calm again.
        roadSince_ = -1;
        return;
    }
    GamePlanPanel* plan = ui->lobbyPanel->gamePlanPanel;
    TicketPurchasePanel* purchase =
        pongo_ ? static_cast<TicketPurchasePanel*>(ui->pongoGamePanel->pongoGameTicketPurchasePanel)
               : ui->bingoGamePanel->bingoGameTicketPurchasePanel;
    // A moment of looking at a calm screen before each tap.
    auto looked = [this](double seconds = THINK_SECONDS) {
        // The first call starts the clock, and later calls compare against it. It stands last in
        // each condition below, so the pause begins only when the screen and the button are ready.
        if (roadSince_ < 0) {
            roadSince_ = Now();
        }
        return Now() - roadSince_ >= seconds;
    };
    auto tapped = [this](engine::Button* button, const std::string& line) {
        // Clears the clock for the next step. Callers advance road_ before calling this, so the
        // new step is already in place while the click runs its handlers.
        roadSince_ = -1;
        Say(line);
        button->Click();
    };
    switch (road_) {
    case RoadStep::Lobby: {
        engine::Button* tile = ButtonNamed(
            ui->lobbyPanel, pongo_ ? LobbyScreens::PONGO_BUTTON_NAME : LobbyScreens::BINGO_BUTTON_NAME);
        if (Shown(ui->lobbyPanel->lobbyGameSelection) && Usable(tile) &&
            looked(LOBBY_THINK_SECONDS)) {
            road_ = RoadStep::Plan;
            tapped(tile, std::string("tapped the ") + (pongo_ ? GAME_PONGO : GAME_BINGO) + " game");
        }
        return;
    }
    case RoadStep::Plan: {
        if (!Shown(plan)) {
            return;
        }
        // Takes the first card in plan order whose Buy can be tapped.
        GamePlanTicket* offer = nullptr;
        for (const auto& card : plan->gamePlanList) {
            if (card && Usable(card->btnBuy)) {
                offer = card.Get();
                break;
            }
        }
        if (offer == nullptr) {
            // Said once, and only for a plan that has cards; an empty list may still be loading.
            // The search goes on, so a game that opens for sale later is still bought.
            if (!saidNoBuy_ && !plan->gamePlanList.empty()) {
                saidNoBuy_ = true;
                Say("no game of the plan offers Buy");
            }
            return;
        }
        if (looked()) {
            // The id and number are copied before the tap, because the later steps need them after
            // this card has been left behind.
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
            // Seeing the plan in this step is taken as a purchase that ended without buying, so
            // the road goes back one step and chooses a game again.
            Say("the purchase for game " + roadGameNumber_ + " was left");
            road_ = RoadStep::Plan;
        }
        return;
    case RoadStep::AwaitPlay: {
        // A purchase screen still open after the pause, with no loader or popup over it, means
        // that the purchase did not go through, and the road ends there.
        if (Shown(purchase)) {
            if (looked()) {
                Say("the purchase for game " + roadGameNumber_ + " was refused");
                road_ = RoadStep::Done;
            }
            return;
        }
        // The card is looked up by id on every call rather than kept as a pointer from the Plan
        // step. The player waits here until its Play button becomes usable.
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

// ---- The live game ---------------------------------------------------------------------------
namespace {

// The fifteen patterns of a 5x5 ticket as cell lists (cell i is row i / 5, column i % 5).
const std::vector<std::pair<const char*, std::vector<int>>>& BingoPatterns() {
    // Built on the first call and shared afterwards; callers get a reference to this one list.
    static const auto patterns = [] {
        std::vector<std::pair<const char*, std::vector<int>>> list;
        static const char* columns[] = {"first column", "second column", "third column",
                                        "fourth column", "fifth column"};
        static const char* rows[] = {"first row", "second row", "third row", "fourth row",
                                     "fifth row"};
        for (int c = 0; c < 5; ++c) {
            // Going down a column adds 5 per row: c = 2 gives 2, 7, 12, 17, 22.
            list.push_back({columns[c], {c, c + 5, c + 10, c + 15, c + 20}});
        }
        for (int r = 0; r < 5; ++r) {
            // A row is five cells side by side: r = 3 gives 15 to 19.
            list.push_back({rows[r], {r * 5, r * 5 + 1, r * 5 + 2, r * 5 + 3, r * 5 + 4}});
        }
        list.push_back({"four corners", {0, 4, 20, 24}});
        // Rows 1 to 3 crossed with columns 1 to 3, counted from 0; the first cell is 1 * 5 + 1 =
        // 6.
        list.push_back({"nine centre squares", {6, 7, 8, 11, 12, 13, 16, 17, 18}});
        // From the top right corner each step goes one row down and one column left, so +4; the
        // left diagonal goes down and right, so +6.
        list.push_back({"right diagonal", {4, 8, 12, 16, 20}});
        list.push_back({"left diagonal", {0, 6, 12, 18, 24}});
        std::vector<int> all(25);
        for (int i = 0; i < 25; ++i) {
            all[static_cast<std::size_t>(i)] = i;
        }
        list.push_back({"full house", all});
        return list;
    }();
    return patterns;
}

// The first pattern the ticket's marks complete (the free cell counts as marked), or null.
const char* CompletedPattern(const BingoTicket& ticket) {
    const auto& cells = ticket.ticketCellList;
    // The patterns use indexes up to 24, so a ticket of another size has no pattern here and is
    // not claimed.
    if (cells.size() != 25) {
        return nullptr;
    }
    // The list order decides the name when several patterns are complete. A fully marked ticket
    // already completes the first column and is reported as that.
    for (const auto& [name, indexes] : BingoPatterns()) {
        bool complete = true;
        for (int i : indexes) {
            const auto* cell = cells[static_cast<std::size_t>(i)];
            complete = complete && (cell->isNumberSelected || cell->isEmptyCell);
        }
        if (complete) {
            return name;
        }
    }
    return nullptr;
}

// The message without its rich-text tags.
std::string PlainText(const std::string& text) {
    // "<b>First row</b> won" becomes "First row won". Both angle brackets are always dropped, and
    // a tag that is never closed swallows the rest of the text.
    std::string plain;
    bool inTag = false;
    for (char c : text) {
        if (c == '<') {
            inTag = true;
        } else if (c == '>') {
            inTag = false;
        } else if (!inTag) {
            plain += c;
        }
    }
    return plain;
}

} // namespace

void AutoPlayer::PlayLiveGame() {
    UIManager* ui = UIManager::Instance;
    if (ui == nullptr) {
        return;
    }
    if (pongo_) {
        PlayLive(ui->pongoGamePanel != nullptr ? ui->pongoGamePanel->pongoGamePlayPanel : nullptr);
    } else {
        PlayLive(ui->bingoGamePanel != nullptr ? ui->bingoGamePanel->bingoGamePlayPanel : nullptr);
    }
}

// One call per frame for either game; Panel is the play panel of bingo or pongo. The reports come
// first and run whatever the game's state, while marking, auto-daub and claims need a running game
// with no popup or loader in the way.
template <class Panel> void AutoPlayer::PlayLive(Panel* play) {
    UIManager* ui = UIManager::Instance;
    if (!Shown(play)) {
        liveShown_ = false;
        return;
    }
    // The screen has just opened, so all counts and memories of the previous game are dropped. A
    // new per-game member has to be reset here as well, or it leaks into the next game.
    if (!liveShown_) {
        liveShown_ = true;
        drawnSeen_ = 0;
        autoDaubed_ = false;
        finishedSaid_ = false;
        claimed_.clear();
        claimPending_.clear();
        validClaims_ = 0;
        patternsWon_ = 0;
        patternTextSeen_.clear();
        chatSent_ = false;
        chatRowsSeen_ = 0;
        roomStatePending_ = true;
    }
    WatchRoomState(*play);
    PlayLiveChat(*play->chatPanel, !play->ticketList.empty());
    // A room state replaces the history with the server's; those numbers were handled too.
    const auto& drawn = play->withdrawNumberDataHistoryList;
    // A shorter history means that it was replaced: with 12 numbers seen and 9 in the new list,
    // reading starts again at 0 and those 9 are reported anew.
    if (drawn.size() < drawnSeen_) {
        drawnSeen_ = 0;
    }
    // Several numbers can arrive between two frames, so the loop catches up with all of them.
    for (; drawnSeen_ < drawn.size(); ++drawnSeen_) {
        const int number = drawn[drawnSeen_].number;
        int marked = 0;
        for (auto* ticket : play->ticketList) {
            for (const auto* cell : ticket->ticketCellList) {
                // Counts the marks present in this frame; a cell marked later does not change the
                // line already printed.
                marked += cell->Number() == number && cell->isNumberSelected ? 1 : 0;
            }
        }
        Say("drawn " + std::to_string(number) + ": marked on " + std::to_string(marked) + " of " +
            std::to_string(play->ticketList.size()) + " tickets");
    }
    for (auto* ticket : play->ticketList) {
        const engine::Node* message = ticket->PatternMessageContainer();
        if (message == nullptr || !message->ActiveInHierarchy() ||
            ticket->txtPatternWinningNotification == nullptr) {
            continue;
        }
        const std::string text = PlainText(ticket->txtPatternWinningNotification->Text());
        // An unknown ticket starts with an empty text, so its first message counts as a win. The
        // same message staying on screen is not counted again; a different text on that ticket is.
        std::string& seen = patternTextSeen_[ticket->TicketId()];
        if (text != seen) {
            seen = text;
            ++patternsWon_;
            Say("pattern won on ticket " + ticket->gameTicketData.ticketNumber + ": " + text);
        }
    }
    const bool running = play->GameStatus() == UnityConstants::GAME_STATUS::Running;
    if (!finishedSaid_ && play->GameStatus() == UnityConstants::GAME_STATUS::Finished &&
        play->gameHistory) {
        // The finished state lasts for many frames, but the score is printed once per opening.
        finishedSaid_ = true;
        Say("final score: " + std::to_string(patternsWon_) + " patterns won, " +
            std::to_string(validClaims_) + " valid claims of " + std::to_string(claimed_.size()) +
            ", " + std::to_string(drawn.size()) + " numbers drawn");
    }
    // Must stay above the popup check below, because a popup is one of the answers to a claim and
    // would otherwise hide it from this call.
    WatchLiveClaims();
    if (Shown(ui->messagePopup) || Shown(ui->loaderPanel) || !running) {
        return;
    }
    // Checked on every frame, so automatic marking is chosen again if it is found off later. A
    // disabled dropdown simply means another try next frame.
    if (!play->AutoNumberSelectionActive() && play->dropdownNumberSelectionMode != nullptr &&
        play->dropdownNumberSelectionMode->IsInteractable()) {
        Say("marking set to automatic");
        play->dropdownNumberSelectionMode->SetValue(Panel::AUTOMATIC_MARKING);
    }
    // Tapped once per opening, after the first number is out. If the button is missing or disabled
    // the flag stays clear and the next frame tries again.
    if (!autoDaubed_ && !drawn.empty()) {
        engine::Node* node = play->GetNode()->FindDescendant(LiveGameScreens::AUTO_DAUB_BUTTON_NAME);
        auto* button = node != nullptr ? node->GetComponent<engine::Button>() : nullptr;
        if (button != nullptr && button->IsInteractable()) {
            autoDaubed_ = true;
            Say("tapped auto-daub");
            button->Click();
        }
    }
    // One claim at a time: the answer is recognised by the state of the screen, so two open claims
    // could not be told apart.
    if (!claimPending_.empty()) {
        return;
    }
    for (auto* ticket : play->ticketList) {
        engine::Button* claim = ticket->btnTicketSubmit;
        // A ticket in claimed_ is skipped even after a refusal, so each is claimed at most once
        // per opening.
        if (claim == nullptr || !claim->GetNode()->ActiveInHierarchy() ||
            !claim->IsInteractable() || claimed_.count(ticket->TicketId()) > 0) {
            continue;
        }
        const char* pattern = CompletedPattern(*ticket);
        if (pattern == nullptr) {
            continue;
        }
        // Both records are made before the click, so they are in place for whatever it sets off.
        // The size of claimed_ is also the number of claims in the final score line.
        claimed_.insert(ticket->TicketId());
        claimPending_ = ticket->TicketId();
        Say("claimed ticket " + ticket->gameTicketData.ticketNumber + " (" + pattern + ")");
        claim->Click();
        // Leaves after one claim; other complete tickets wait until this one is answered.
        return;
    }
}

// Every row the game chat shows is printed, so that a script can follow a conversation; with
// a chat text set, the player sends it once its tickets are on screen.
void AutoPlayer::PlayLiveChat(ChatPanel& chatPanel, bool ticketsShown) {
    ChatPanel* chat = &chatPanel;
    engine::Node* rows = chat->transformTextMessageContainer;
    // Fewer rows than already printed means that the list was rebuilt, so it is read again from
    // the top.
    if (rows->ChildCount() < chatRowsSeen_) {
        chatRowsSeen_ = 0;
    }
    for (; chatRowsSeen_ < rows->ChildCount(); ++chatRowsSeen_) {
        const auto* row = rows->GetChild(chatRowsSeen_)->GetComponent<PrefabChatHistoryData>();
        // A child without chat data is passed over but still counted as seen.
        if (row != nullptr) {
            Say("chat: " + TextOf(row->txtName) + ": " + TextOf(row->txtMessage));
        }
    }
    if (chatSent_ || chatText_.empty() || !ticketsShown ||
        Shown(UIManager::Instance->loaderPanel)) {
        return;
    }
    // Sent once per opening of the play screen, whatever becomes of the message.
    chatSent_ = true;
    // The chat panel is opened first, then the field is filled, because SendTextMessage takes no
    // text of its own.
    chat->SetOpenChatPanel(true);
    chat->inputTextMessage->SetText(chatText_);
    chat->SendTextMessage();
    Say("chat sent: " + chatText_);
}

// Judges the answer to the pending claim from what the screen shows. PlayLive calls this before it
// makes new claims, so a claim is judged on a later frame at the earliest, after its click has had
// a chance to bring up the loader.
void AutoPlayer::WatchLiveClaims() {
    UIManager* ui = UIManager::Instance;
    // The answer hides the loader. Pongo tickets are never claimed.
    if (pongo_ || claimPending_.empty() || Shown(ui->loaderPanel)) {
        return;
    }
    BingoGamePlayPanel* play = ui->bingoGamePanel->bingoGamePlayPanel;
    // Empties claimPending_ while taking the id, before the ticket is looked up. If the ticket is
    // gone, its claim ends without a verdict and the next ones are not held up.
    const std::string id = std::exchange(claimPending_, std::string());
    PrefabBingoGameTicket5x5* ticket = play->GetTicketById(id);
    if (ticket == nullptr) {
        return;
    }
    const std::string name = "claim on ticket " + ticket->gameTicketData.ticketNumber;
    // The popup is tested first: with one on screen the claim counts as not taken, whatever the
    // ticket's count says.
    if (Shown(ui->messagePopup)) {
        Say(name + ": not taken (\"" + TextOf(ui->messagePopup->txtMessage) + "\")");
    } else if (ticket->SelectedNumberCount() == BingoTicket::REFUSED_COUNT) {
        Say(name + ": refused");
    } else {
        // With the loader gone, no popup and no refusal mark on the ticket, the claim has been
        // accepted.
        ++validClaims_;
        Say(name + ": valid");
    }
}

#pragma once
// The automatic player of headless runs and end-to-end tests (`--autoplay`). It plays only
// through the screens' own widgets, as a person would: it waits for the login panel, types the
// e-mail address and the password from BINGO_LOGIN_EMAIL and BINGO_LOGIN_PASSWORD, sets the
// remember toggle from BINGO_LOGIN_REMEMBER (1 or 0, default 1), taps the login button and
// answers the "already logged in" (Login) and "update the app" (Exit Game) dialogs. From the
// lobby it goes on into a game: it opens the plan of its game kind (bingo, or pongo with
// SetGame), buys the fewest tickets the terms allow on the first game that offers Buy, and
// enters that game once its card offers Play.
// It writes
// one line per step it sees, "autoplay: ..." (screens opened, popup texts, the balance shown,
// the lobby, the chip purchases waiting in the queue, the score card's rows, the connection's
// loss and return, the re-binding and each room state of the live game), and never the
// password. Given the steps of BINGO_AUTOPLAY_STEPS (AutoPlayerSteps), it runs them past the
// lobby instead of the road into a game.

#include "app/AutoPlayerSteps.h"
#include "engine/Behaviour.h"

#include <cstddef>
#include <iosfwd>
#include <map>
#include <set>
#include <string>

namespace engine {
class Node;
class InputField;
} // namespace engine

class BingoGamePlayPanel;
class ChatPanel;

class AutoPlayer : public engine::Behaviour {
public:
    static constexpr const char* EMAIL_VARIABLE = "BINGO_LOGIN_EMAIL";
    static constexpr const char* PASSWORD_VARIABLE = "BINGO_LOGIN_PASSWORD";
    static constexpr const char* REMEMBER_VARIABLE = "BINGO_LOGIN_REMEMBER";
    // A text the player sends once in the game chat when its tickets are on screen.
    static constexpr const char* CHAT_VARIABLE = "BINGO_AUTOPLAY_CHAT";
    // A person looks at a new screen or popup for a moment before acting.
    static constexpr double THINK_SECONDS = 1.5;
    static constexpr double POPUP_THINK_SECONDS = 0.8;
    static constexpr double KEY_SECONDS = 1.0 / 30;
    // The lobby is looked at longer: headless runs take its picture before the road goes on.
    static constexpr double LOBBY_THINK_SECONDS = 4;

    // Adds the player under `root`; its lines go to `out` (standard output by default).
    static AutoPlayer* Attach(engine::Node* root);
    static AutoPlayer* Attach(engine::Node* root, std::ostream& out);

    void SetOutput(std::ostream& out) { out_ = &out; }
    // The game kind it plays: GAME_BINGO (the default) or GAME_PONGO.
    static constexpr const char* GAME_BINGO = "bingo";
    static constexpr const char* GAME_PONGO = "pongo";
    void SetGame(const std::string& kind) { pongo_ = kind == GAME_PONGO; }
    bool PlaysPongo() const { return pongo_; }

protected:
    void Start() override;
    void Update() override;

private:
    enum class LoginStep { Waiting, Thinking, TypingEmail, TypingPassword, Remember, Tap, Done };

    void Say(const std::string& line);
    void WatchScreens();
    void WatchPopup();
    void WatchBalance();
    // The winners of a finished game, one line a row, when the score card opens.
    void WatchScoreCard();
    void WatchPurchaseQueue();
    // "connection lost" / "connection back" as the root socket goes down and up.
    void WatchConnection();
    // One line per room state the live game shows: status, tickets, drawn numbers, marks.
    template <class Panel> void WatchRoomState(const Panel& play);
    void PlayLogin();
    // The road from the lobby into a game.
    void PlayRoadIntoGame();
    // Types the next character of `text` into `field`; true once all of it is typed.
    bool TypeNext(engine::InputField* field, const std::string& text);

    // The live game: automatic marking, an auto-daub, a claim for each ticket that completes a
    // pattern while its claim button is offered, and one line per drawn number, claim, answer
    // and pattern won, then the final score.
    void PlayLiveGame();
    // The same on either live game screen; pongo tickets offer no claim.
    template <class Panel> void PlayLive(Panel* play);
    void PlayLiveChat(ChatPanel& chat, bool ticketsShown);
    void WatchLiveClaims();

    std::ostream* out_ = nullptr;
    bool pongo_ = false;
    std::string email_;
    std::string password_;
    bool remember_ = true;
    bool haveCredentials_ = false;

    std::map<std::string, bool> shown_;
    bool popupShown_ = false;
    std::string popupText_;
    double popupSince_ = 0;
    bool popupAnswered_ = false;
    std::string balanceLine_;
    bool scoreCardShown_ = false;

    LoginStep step_ = LoginStep::Waiting;
    double stepSince_ = 0;
    std::size_t typed_ = 0;
    bool typedAnything_ = false;

    AutoPlayerSteps steps_;
    bool lobbyShown_ = false;
    long queued_ = -1;

    enum class RoadStep { Lobby, Plan, Purchase, AwaitPlay, Done };
    RoadStep road_ = RoadStep::Lobby;
    double roadSince_ = -1;
    std::string roadGameId_;
    std::string roadGameNumber_;
    bool saidNoBuy_ = false;

    // The live game's state as the player follows it.
    bool liveShown_ = false;
    std::size_t drawnSeen_ = 0;
    bool autoDaubed_ = false;
    bool finishedSaid_ = false;
    std::set<std::string> claimed_;
    std::string claimPending_;
    int validClaims_ = 0;
    int patternsWon_ = 0;
    std::map<std::string, std::string> patternTextSeen_;
    std::string chatText_;
    bool chatSent_ = false;
    int chatRowsSeen_ = 0;

    bool connected_ = false;
    // A room state is awaited: at the game's opening and after each re-binding.
    bool roomStatePending_ = false;
};

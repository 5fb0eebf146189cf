/*
 * Turns calls from the rest of the client into socket events with one JSON argument, and hands the
 * caller's callback to the socket for the answer. A typical request passes Allowed, fills a
 * payload from its arguments and the static readers (PlayerId, DeviceId and the like), picks a
 * socket, and ends in Send, where logging and the test for a missing socket are kept. The readers
 * fetch their values from UIManager and Utility at the moment of the call, so a request carries
 * whatever those objects hold then. Sockets come from GameSocketManager, or from the caller for
 * some in-game requests. The one state held here is the Instance pointer, set in Awake and cleared
 * in OnDestroy.
 */
#include "connection/EventManager.h"

#include "engine/AppInfo.h"
#include "engine/Log.h"
#include "engine/Reachability.h"
#include "connection/GameSocketManager.h"
#include "net/JsonRecord.h"
#include "net/LogMask.h"
#include "net/socketio/Manager.h"
#include "shell/GameAssetData.h"
#include "shell/UIManager.h"
#include "shell/Utility.h"
#include "shell/UtilityMessagePanel.h"

#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;

EventManager* EventManager::Instance = nullptr;

void EventManager::Awake() {
    // The first instance to wake keeps the pointer. A later one removes itself and returns before
    // the assignment, so callers go on using the first.
    if (Instance != nullptr && Instance != this) {
        // Only the copy goes: its node may carry other services.
        engine::Destroy(this);
        return;
    }
    Instance = this;
}

void EventManager::OnDestroy() {
    // A rejected copy is destroyed too, and its OnDestroy must not clear the pointer that still
    // names the surviving instance.
    if (Instance == this) {
        Instance = nullptr;
    }
}

// Although const, a failed check changes the screen. The loader has to go because the request that
// would have answered it is about to be dropped. UIManager and its popup may each be absent; the
// result is false either way, so callers still stop.
bool EventManager::HasInternetConnection() const {
    if (engine::Reachability::IsReachable()) {
        return true;
    }
    if (auto* ui = UIManager::Instance) {
        ui->DisplayLoader(false);
        if (ui->messagePopup != nullptr) {
            ui->messagePopup->DisplayMessagePopup(NETWORK_ISSUE_TITLE, NETWORK_ISSUE_MESSAGE);
        }
    }
    return false;
}

// Check::No short-circuits, so the reachability test is not run and no popup can appear. With
// Check::Yes a false result means the user has already been told, as far as the UI exists, and the
// caller only needs to return.
bool EventManager::Allowed(Check check) const {
    return check == Check::No || HasInternetConnection();
}

// Gives the socket for requests that belong to no game namespace. The result is passed to Send
// untested, since Send handles null.
EventManager::SocketPtr EventManager::Root() {
    return GameSocketManager::RootSocket();
}

// Adds the leading slash itself, so callers pass the bare name: "bingo" asks for "/bingo", while
// "/bingo" would ask for "//bingo". Without a socket manager it gives null, which Send turns into
// a warning instead of a crash.
EventManager::SocketPtr EventManager::Namespace(const std::string& namespaceString) {
    if (!GameSocketManager::socketManager) {
        return nullptr;
    }
    return GameSocketManager::socketManager->GetSocket("/" + namespaceString);
}

// Gives an empty string when the UI or its game data does not exist yet. Requests do not test for
// that, so they still go out, with an empty playerId.
std::string EventManager::PlayerId() {
    const auto* ui = UIManager::Instance;
    return ui != nullptr && ui->gameAssetData != nullptr ? ui->gameAssetData->PlayerId()
                                                         : std::string();
}

// Reads the token stored in the game data, with the same empty fallback as PlayerId. Login is
// where it is used; UpdateFirebaseToken takes its token from the caller instead.
std::string EventManager::FirebaseToken() {
    const auto* ui = UIManager::Instance;
    return ui != nullptr && ui->gameAssetData != nullptr
               ? ui->gameAssetData->playerGameData.firebaseToken
               : std::string();
}

// Prefers the value held by Utility and falls back to the engine's own, so a request made before
// Utility exists still names the device. AppVersion and ProductName follow the same order.
std::string EventManager::DeviceId() {
    return Utility::Instance != nullptr ? Utility::Instance->DeviceId()
                                        : engine::AppInfo::DeviceId();
}

std::string EventManager::AppVersion() {
    return Utility::Instance != nullptr ? Utility::Instance->AppVersion()
                                        : std::string(engine::AppInfo::Version());
}

std::string EventManager::ProductName() {
    return Utility::Instance != nullptr ? Utility::Instance->ProductName()
                                        : engine::AppInfo::ProductName();
}

// The last step of each request. It makes no network check of its own: a caller that wants one
// must have called Allowed before. The callback is taken by value and moved on, so on the early
// return it is destroyed without having run.
void EventManager::Send(const SocketPtr& socket, std::string_view eventName,
                        std::string_view logPrefix, const Json& payload, Callback callback) const {
    // Logging comes before the socket test, so a payload in the log does not prove that the event
    // left; look for the warning after it. Testing Enabled first spares the masking work when
    // logging is off.
    if (!logPrefix.empty() && engine::Log::Enabled()) {
        engine::Log::Info(std::string(logPrefix).append(LogMask::MaskForLog(payload)));
    }
    // Only a null socket is caught here. Whether a socket that exists is connected at this moment
    // is left to Emit.
    if (!socket) {
        engine::Log::Warning("EventManager: no connection; \"" + std::string(eventName) +
                             "\" is not sent");
        return;
    }
    socket->Emit(eventName, payload, std::move(callback));
}

// ---------------------------------------------------------------- account

void EventManager::Login(bool forceLoin, const std::string& emailUsername,
                         const std::string& password, Callback callback) {
    // This guard recurs in most requests. Returning here drops the callback unrun, so a caller
    // must not rely on it to undo a waiting state.
    if (!Allowed(Check::Yes)) {
        return;
    }
    // Json is nlohmann's ordered_json, which keeps keys in the order of insertion. The order of
    // these assignments is therefore the order in the message, here and in the other requests;
    // moving a line changes what is sent.
    Json payload = Json::object();
    payload["forceLogin"] = forceLoin;
    payload["email"] = emailUsername;
    payload["password"] = password;
    payload["firebaseToken"] = FirebaseToken();
    payload["os"] = OS_NAME;
    payload["appVersion"] = AppVersion();
    payload["productName"] = ProductName();
    payload["deviceId"] = DeviceId();
    Send(Root(), "LoginPlayer", "Login Event: ", payload, std::move(callback));
}

// The payload order differs from the parameter order: password is the fifth parameter but the
// second key. The first eight parameters are all strings, so two swapped arguments compile without
// complaint; match them by name when changing a call.
void EventManager::Signup(const std::string& username, const std::string& email,
                          const std::string& mobileNumber, const std::string& dateOfBirth,
                          const std::string& password, const std::string& zipCode,
                          const std::string& city, const std::string& state, bool promotionOffer,
                          Callback callback) {
    if (!Allowed(Check::Yes)) {
        return;
    }
    Json payload = Json::object();
    payload["username"] = username;
    payload["password"] = password;
    payload["email"] = email;
    payload["phone"] = mobileNumber;
    payload["dob"] = dateOfBirth;
    payload["zipCode"] = zipCode;
    payload["city"] = city;
    payload["state"] = state;
    payload["promotionOffer"] = promotionOffer;
    payload["os"] = OS_NAME;
    payload["appVersion"] = AppVersion();
    payload["productName"] = ProductName();
    payload["deviceId"] = DeviceId();
    Send(Root(), "RegisterPlayer", "Signup Event: ", payload, std::move(callback));
}

// Carries no playerId, since the request must work for someone who is not logged in. The account
// is named only by the text under "email".
void EventManager::PlayerForgetPassword(const std::string& emailUsername, Callback callback) {
    if (!Allowed(Check::Yes)) {
        return;
    }
    Json payload = Json::object();
    payload["email"] = emailUsername;
    payload["os"] = OS_NAME;
    payload["appVersion"] = AppVersion();
    payload["productName"] = ProductName();
    payload["deviceId"] = DeviceId();
    Send(Root(), "playerForgotPassword", "Forget Password Event: ", payload, std::move(callback));
}

// Both the new password and its repetition are forwarded as given. They are not compared here, so
// a mismatch is sent like any other input.
void EventManager::PlayerChangePassword(const std::string& oldPassword,
                                        const std::string& newPassword,
                                        const std::string& verifyNewPassword, Callback callback) {
    if (!Allowed(Check::Yes)) {
        return;
    }
    Json payload = Json::object();
    payload["playerId"] = PlayerId();
    payload["oldPassword"] = oldPassword;
    payload["newPassword"] = newPassword;
    payload["verifyNewPassword"] = verifyNewPassword;
    Send(Root(), "playerChangePassword", "playerChangePassword: ", payload, std::move(callback));
}

void EventManager::PlayerProfile(Callback callback) {
    if (!Allowed(Check::Yes)) {
        return;
    }
    Json payload = Json::object();
    payload["playerId"] = PlayerId();
    Send(Root(), "Playerprofile", "PlayerProfile: ", payload, std::move(callback));
}

// Every field travels on each call, including ones the user left alone, so the caller passes
// current values for those. The picture is expected already encoded as text; no conversion happens
// here.
void EventManager::UpdateProfile(const std::string& name, const std::string& mobile,
                                 const std::string& email, const std::string& imageBase64,
                                 Callback callback) {
    if (!Allowed(Check::Yes)) {
        return;
    }
    Json payload = Json::object();
    payload["playerId"] = PlayerId();
    payload["username"] = name;
    payload["phone"] = mobile;
    payload["email"] = email;
    payload["profilePic"] = imageBase64;
    Send(Root(), "UpdateProfile", "UpdateProfile: ", payload, std::move(callback));
}

// Only sends the request. The player id in the game data stays as it is, so anything that must
// follow a successful deletion belongs in the callback.
void EventManager::DeletePlayerAccount(Callback callback) {
    if (!Allowed(Check::Yes)) {
        return;
    }
    Json payload = Json::object();
    payload["playerId"] = PlayerId();
    Send(Root(), "DeletePlayerAccount", "DeletePlayerAccount  : ", payload, std::move(callback));
}

// Makes no network check, so a token refresh cannot raise a popup. The new token is sent but not
// stored in playerGameData; a later Login sends whatever is stored there.
void EventManager::UpdateFirebaseToken(const std::string& firebaseToken, Callback callback) {
    Json payload = Json::object();
    payload["playerId"] = PlayerId();
    payload["firebaseToken"] = firebaseToken;
    Send(Root(), "UpdateFirebaseToken", "UpdateFirebaseToken Event: ", payload,
         std::move(callback));
}

// Without a network this returns before anything is sent, and the callback stays silent. Code that
// leaves the session only in the callback therefore stays logged in.
void EventManager::Logout(Callback callback) {
    if (!Allowed(Check::Yes)) {
        return;
    }
    Json payload = Json::object();
    payload["playerId"] = PlayerId();
    payload["deviceId"] = DeviceId();
    Send(Root(), "LogOutPlayer", "LogOutPlayer Event: ", payload, std::move(callback));
}

// Skips the network check so that a reconnect attempt shows no popup. The device id goes along
// with the player id, as in Logout.
void EventManager::ReconnectPlayer(Callback callback) {
    Json payload = Json::object();
    payload["playerId"] = PlayerId();
    payload["deviceId"] = DeviceId();
    Send(Root(), "ReconnectPlayer", "ReconnectPlayer: ", payload, std::move(callback));
}

// Built for a repeated call: no network check, so being offline does not raise a popup each time,
// and an empty prefix, so Send logs no payload. At one call every 12 seconds that spares 300 log
// entries an hour. The warning for a null socket still appears.
void EventManager::PlayerUpdateInterval(Callback callback) {
    Json payload = Json::object();
    payload["playerId"] = PlayerId();
    Send(Root(), "PlayerUpdateInterval", "", payload, std::move(callback));
}

void EventManager::SetLimit(std::int64_t limit, Callback callback) {
    if (!Allowed(Check::Yes)) {
        return;
    }
    Json payload = Json::object();
    payload["playerId"] = PlayerId();
    payload["limit"] = limit;
    Send(Root(), "SetLimit", "SetLimit Event: ", payload, std::move(callback));
}

// The three flags always travel together. To change one, the caller passes the present values of
// the other two.
void EventManager::OffersAndPromotion(bool isSms, bool isEmail, bool isTelephone,
                                      Callback callback) {
    if (!Allowed(Check::Yes)) {
        return;
    }
    Json payload = Json::object();
    payload["playerId"] = PlayerId();
    payload["isSms"] = isSms;
    payload["isEmail"] = isEmail;
    payload["isTelephone"] = isTelephone;
    Send(Root(), "OffersAndPromotion", "OffersAndPromotion  : ", payload, std::move(callback));
}

// ---------------------------------------------------------------- lobby, purchase, game

namespace {

// Common start of the in-game payloads; callers append their own keys, which then follow playerId
// and gameId. The player id is a parameter because EventManager::PlayerId is private and a free
// function cannot reach it.
Json PlayerAndGame(const std::string& playerId, const std::string& gameId) {
    Json payload = Json::object();
    payload["playerId"] = playerId;
    payload["gameId"] = gameId;
    return payload;
}

} // namespace

// Filters by "game", a kind of game such as "bingo", and not by the id of a single game, so
// PlayerAndGame does not fit.
void EventManager::GamePlanList(const std::string& game, Callback callback) {
    if (!Allowed(Check::Yes)) {
        return;
    }
    Json payload = Json::object();
    payload["playerId"] = PlayerId();
    payload["game"] = game;
    Send(Root(), "GamePlanList", "GamePlanList: ", payload, std::move(callback));
}

void EventManager::GamePurchaseData(const std::string& gameId, Callback callback) {
    if (!Allowed(Check::Yes)) {
        return;
    }
    Send(Root(), "GamePurchaseData", "GamePurchaseData: ", PlayerAndGame(PlayerId(), gameId),
         std::move(callback));
}

void EventManager::PurchaseGameTickets(const std::string& gameId, std::int32_t ticketQty,
                                       Callback callback) {
    if (!Allowed(Check::Yes)) {
        return;
    }
    Json payload = PlayerAndGame(PlayerId(), gameId);
    payload["ticketQty"] = ticketQty;
    Send(Root(), "PurchaseGameTickets", "PurchaseGameTickets: ", payload, std::move(callback));
}

// Names only the player and the game. There is no ticket id in the payload, so a single ticket
// cannot be picked out.
void EventManager::CancelGameTickets(const std::string& gameId, Callback callback) {
    if (!Allowed(Check::Yes)) {
        return;
    }
    Send(Root(), "CancelGameTickets", "CancelGameTickets: ", PlayerAndGame(PlayerId(), gameId),
         std::move(callback));
}

// Goes to the socket of the game's namespace instead of the root. There is no network check, so a
// failure is silent for the user. previousGameId is written even when it is empty, so the key is
// always present.
void EventManager::SubscribeRoom(const std::string& namespaceString, const std::string& gameId,
                                 const std::string& previousGameId, Callback callback) {
    Json payload = PlayerAndGame(PlayerId(), gameId);
    payload["previousGameId"] = previousGameId;
    Send(Namespace(namespaceString), "SubscribeRoom", "SubscribeRoom: ", payload,
         std::move(callback));
}

// The callback may be left out by the caller; an empty one is then passed on to Emit. It must use
// the same namespace name as SubscribeRoom to reach the same socket.
void EventManager::UnSubscribeRoom(const std::string& namespaceString, const std::string& gameId,
                                   Callback callback) {
    Send(Namespace(namespaceString), "UnSubscribeRoom",
         "UnSubscribeRoom: ", PlayerAndGame(PlayerId(), gameId), std::move(callback));
}

// The caller supplies the socket, and a null one ends in Send's warning. The three flags are sent
// as a full set, whichever of them changed.
void EventManager::ChangePlayerGameOptions(
    const SocketPtr& socket, const std::string& gameId, bool bestCardFirstEnable,
    bool threeToGoEnable, bool autoModeEnable,
    const std::optional<std::vector<TicketAndNumberData>>& ticketList, Callback callback) {
    Json payload = PlayerAndGame(PlayerId(), gameId);
    payload["bestCardFirstEnable"] = bestCardFirstEnable;
    payload["threeToGoEnable"] = threeToGoEnable;
    payload["autoModeEnable"] = autoModeEnable;
    // Absent and empty differ: std::nullopt leaves the key out, while an empty vector still writes
    // "ticketList" with an empty list. Pass nullopt when the tickets are not part of the change.
    if (ticketList) {
        payload["ticketList"] = ToJsonText(ListJsonT<TicketAndNumberData>(*ticketList));
    }
    Send(socket, "ChangePlayerGameOptions", "ChangePlayerGameOptions: ", payload,
         std::move(callback));
}

// The event on the wire is "AutoDuab", which is not spelled like the method. Searching logs or
// server traffic needs the wire spelling.
void EventManager::AutoDaub(const SocketPtr& socket, const std::string& gameId, Callback callback) {
    Send(socket, "AutoDuab", "AutoDuab: ", PlayerAndGame(PlayerId(), gameId), std::move(callback));
}

// One event covers both directions: `selected` tells whether the number is being marked or
// unmarked.
void EventManager::SelectTicketNumber(const SocketPtr& socket, const std::string& gameId,
                                      const std::string& ticketId, std::int32_t number,
                                      bool selected, Callback callback) {
    Json payload = PlayerAndGame(PlayerId(), gameId);
    payload["ticketId"] = ticketId;
    payload["number"] = number;
    payload["selected"] = selected;
    Send(socket, "SelectTicketNumber", "SelectTicketNumber: ", payload, std::move(callback));
}

// Unlike the other requests on a caller's socket, this one checks the network first, so a player
// who submits while offline sees the popup. The marked numbers go through the ListJsonInt wrapper
// and ToJsonText, not as a vector assigned to the key.
void EventManager::SubmitTicket(const SocketPtr& socket, const std::string& gameId,
                                const std::string& ticketId,
                                const std::vector<std::int32_t>& listOfMarkedNumber,
                                Callback callback) {
    if (!Allowed(Check::Yes)) {
        return;
    }
    Json payload = PlayerAndGame(PlayerId(), gameId);
    payload["ticketId"] = ticketId;
    payload["listOfMarkedNumber"] = ToJsonText(ListJsonInt(listOfMarkedNumber));
    Send(socket, "SubmitTicket", "SubmitTicket: ", payload, std::move(callback));
}

// Loads without a network check, while SendGameChat, which follows a player's action, has one.
void EventManager::GameChatHistory(const std::string& namespaceString, const std::string& gameId,
                                   Callback callback) {
    Send(Namespace(namespaceString), "GameChatHistory",
         "GameChatHistory Event: ", PlayerAndGame(PlayerId(), gameId), std::move(callback));
}

// Message and emojiId are both written on each call, so a receiver cannot tell a text from an
// emoji by a missing key.
void EventManager::SendGameChat(const std::string& namespaceString, const std::string& gameId,
                                const std::string& message, std::int32_t emojiId,
                                Callback callback) {
    if (!Allowed(Check::Yes)) {
        return;
    }
    Json payload = PlayerAndGame(PlayerId(), gameId);
    payload["message"] = message;
    payload["emojiId"] = emojiId;
    Send(Namespace(namespaceString), "SendGameChat", "SendGameChat Event: ", payload,
         std::move(callback));
}

// Uses the fixed Pongo socket, so unlike the chat and room requests it takes no namespace name.
void EventManager::PongoWinnings(const std::string& gameId, Callback callback) {
    if (!Allowed(Check::Yes)) {
        return;
    }
    Send(GameSocketManager::SocketPongo(), "PongoWinnings",
         "PongoWinnings: ", PlayerAndGame(PlayerId(), gameId), std::move(callback));
}

void EventManager::Game2TicketPurchaseData(const std::string& gameId, Callback callback) {
    if (!Allowed(Check::Yes)) {
        return;
    }
    // Kept in a local because it is used twice. The test in the log line guards the dereference: a
    // null socket logs an empty namespace, and Send then reports the event as not sent.
    const auto socket = GameSocketManager::SocketPongo();
    engine::Log::Info("Namespace: " + (socket ? socket->Namespace() : std::string()));
    Send(socket, "Game2TicketPurchaseData",
         "Game2TicketPurchaseData: ", PlayerAndGame(PlayerId(), gameId), std::move(callback));
}

void EventManager::HallList(Callback callback) {
    if (!Allowed(Check::Yes)) {
        return;
    }
    Json payload = Json::object();
    payload["playerId"] = "";
    Send(Root(), "HallList", "HallList Event: ", payload, std::move(callback));
}

void EventManager::Home(Callback callback) {
    if (!Allowed(Check::Yes)) {
        return;
    }
    // Json::object() gives {}; a default-constructed Json would be null, which is a different
    // argument on the wire.
    Send(Root(), "Home", "Home: ", Json::object(), std::move(callback));
}

// ---------------------------------------------------------------- wallet

void EventManager::DepositMoney(double amount, Callback callback) {
    // This overload sends "Recharge" with an amount. The one below sends "DepositMoney" with card
    // fields and no amount. The argument list alone decides which event goes out.
    if (!Allowed(Check::Yes)) {
        return;
    }
    Json payload = Json::object();
    payload["playerId"] = PlayerId();
    payload["rechargeAmount"] = amount;
    Send(Root(), "Recharge", "Recharge: ", payload, std::move(callback));
}

// All four card fields are strings of one type, so their order at the call matters. They are
// passed on without any check of format or length.
void EventManager::DepositMoney(const std::string& cardHolderName, const std::string& cardNumber,
                                const std::string& cardExpiry, const std::string& cvv,
                                Callback callback) {
    if (!Allowed(Check::Yes)) {
        return;
    }
    Json payload = Json::object();
    payload["playerId"] = PlayerId();
    payload["cardHolderName"] = cardHolderName;
    payload["cardNumber"] = cardNumber;
    payload["cardExpiry"] = cardExpiry;
    payload["cvv"] = cvv;
    Send(Root(), "DepositMoney", "DepositMoney Event: ", payload, std::move(callback));
}

void EventManager::GetCardDetails(Callback callback) {
    if (!Allowed(Check::Yes)) {
        return;
    }
    Json payload = Json::object();
    payload["playerId"] = PlayerId();
    Send(Root(), "GetCardDetails", "GetCardDetails Event: ", payload, std::move(callback));
}

// Key names differ from the parameters: `type` becomes "recipient_type" and `receivers` becomes
// "receiver". The latter is one string, sent as given and not split.
void EventManager::WithdrawMoney(double amount, const std::string& type,
                                 const std::string& receivers, Callback callback) {
    if (!Allowed(Check::Yes)) {
        return;
    }
    Json payload = Json::object();
    payload["playerId"] = PlayerId();
    payload["amount"] = amount;
    payload["recipient_type"] = type;
    payload["receiver"] = receivers;
    Send(Root(), "Withdrawal", "Withdrawal Event: ", payload, std::move(callback));
}

// Despite its name it carries no file, only three text fields; `code` travels as "sortCode".
void EventManager::UploadBankDocument(const std::string& accountName, const std::string& accountNum,
                                      const std::string& code, Callback callback) {
    if (!Allowed(Check::Yes)) {
        return;
    }
    Json payload = Json::object();
    payload["playerId"] = PlayerId();
    payload["accountHolderName"] = accountName;
    payload["accountNumber"] = accountNum;
    payload["sortCode"] = code;
    Send(Root(), "UploadBankDocument", "UploadBankDocument Event: ", payload, std::move(callback));
}

void EventManager::UploadDocuments(const std::string& name, const std::string& email,
                                   const std::string& dob, const std::vector<std::string>& doc,
                                   Callback callback) {
    if (!Allowed(Check::Yes)) {
        return;
    }
    // Starting from an array makes an empty `doc` yield [] and not null. The pictures keep the
    // caller's order.
    Json images = Json::array();
    for (const auto& picture : doc) {
        images.push_back(picture);
    }
    Json payload = Json::object();
    payload["playerId"] = PlayerId();
    payload["name"] = name;
    payload["email"] = email;
    payload["dob"] = dob;
    // The array is passed through DumpCompact before it goes into the payload, so the key does not
    // hold `images` itself. The pictures are part of the message, whose size grows with each one.
    payload["imagesArray"] = json_record::DumpCompact(images);
    Send(Root(), "UploadDocuments", "UploadDocuments Event: ", payload, std::move(callback));
}

// The payload has no page or date range, so the caller cannot ask for a part of the history.
void EventManager::TransactionHistory(Callback callback) {
    if (!Allowed(Check::Yes)) {
        return;
    }
    Json payload = Json::object();
    payload["playerId"] = PlayerId();
    Send(Root(), "TransactionHistory", "TransactionHistory Event: ", payload, std::move(callback));
}

void EventManager::GameStatistics(Callback callback) {
    if (!Allowed(Check::Yes)) {
        return;
    }
    Json payload = Json::object();
    payload["playerId"] = PlayerId();
    Send(Root(), "GameStatistics", "GameStatistics Event: ", payload, std::move(callback));
}

// Makes no network check, so a replay of queued purchases does not raise popups. The callback
// stands before purchaseId because a parameter with a default must come last.
void EventManager::InAppPurchase(double amount, Callback callback,
                                 const std::string& purchaseId) {
    Json payload = Json::object();
    payload["playerId"] = PlayerId();
    payload["amount"] = amount;
    // With amount 4.99 and id "a1" the payload has playerId, amount and purchaseId; with an empty
    // id it has the first two only. A repeated report must pass the same id as the first.
    if (!purchaseId.empty()) {
        payload["purchaseId"] = purchaseId;
    }
    Send(Root(), "InAppPurchase", "InAppPurchase Event: ", payload, std::move(callback));
}

// ---------------------------------------------------------------- information, notifications

void EventManager::PlayerNotifications(Callback callback) {
    if (!Allowed(Check::Yes)) {
        return;
    }
    Json payload = Json::object();
    payload["playerId"] = PlayerId();
    Send(Root(), "PlayerNotifications", "playerNotifications Event: ", payload,
         std::move(callback));
}

// Sends the slug and no playerId, so the pages do not depend on a logged-in player. The network
// check sits here, which is why the wrappers below have none.
void EventManager::InformationPage(std::string_view eventName, std::string_view slug,
                                   std::string_view logPrefix, Callback callback) {
    if (!Allowed(Check::Yes)) {
        return;
    }
    Json payload = Json::object();
    payload["slug"] = slug;
    Send(Root(), eventName, logPrefix, payload, std::move(callback));
}

void EventManager::FAQ(Callback callback) {
    InformationPage("FAQ", "faq", "FAQ: ", std::move(callback));
}

// The slug is not derived from the event name: "Terms" goes with "terms_and_condition". Each
// wrapper therefore passes both, and a new page needs both as well.
void EventManager::Terms(Callback callback) {
    InformationPage("Terms", "terms_and_condition", "Terms: ", std::move(callback));
}

void EventManager::Aboutus(Callback callback) {
    InformationPage("Aboutus", "about_us", "Aboutus: ", std::move(callback));
}

void EventManager::ResponsibleGameing(Callback callback) {
    InformationPage("ResponsibleGameing", "responsible_gameing",
                    "ResponsibleGameing: ", std::move(callback));
}

void EventManager::Links(Callback callback) {
    InformationPage("Links", "links", "Links: ", std::move(callback));
}

void EventManager::Support(Callback callback) {
    InformationPage("Support", "support", "Support: ", std::move(callback));
}

// Carries the playerId instead of a slug, so it builds its own payload and does not go through
// InformationPage.
void EventManager::Leaderboard(Callback callback) {
    if (!Allowed(Check::Yes)) {
        return;
    }
    Json payload = Json::object();
    payload["playerId"] = PlayerId();
    Send(Root(), "Leaderboard", "Leaderboard Event: ", payload, std::move(callback));
}

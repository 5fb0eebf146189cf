#pragma once
// One method per request of the client. Each checks that the device has a network (unless
// the request is exempt), builds its one JSON argument with the keys in the server's order,
// logs its prefix and the payload with secrets masked, and emits the event with the caller's
// acknowledgement callback. Nothing is returned and nothing throws: the answer reaches the
// callback only, and a request made without a network (or without a connection manager) is
// never sent and its callback never runs.
//
// A screen's callback is made by Answer (shell/Answer.h), which logs the answer, hides the
// loader and reads the envelope of EventResponse.h before the screen sees it:
//
//     EventManager::Instance->GamePlanList("bingo", Answer<EventResponseList<GamePlanRoomData>>(
//         this, AnswerOpening{.logLine = "GamePlanListResponse: "},
//         [](GamePlanPanel& self, EventResponseList<GamePlanRoomData>& response) {
//             if (response.IsSuccess()) { ... } else { ShowAnswerMessage(response.message); }
//         }));
//
// Status rules: IsSuccess() (most requests), IsNotFail() (login, registration, logout,
// account deletion, offers and promotions), IsLogout() (ReconnectPlayer). An answer that
// cannot be read fails every rule.

#include "engine/Behaviour.h"
#include "net/GameRecords.h"
#include "net/socketio/Socket.h"

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class EventManager : public engine::Behaviour {
public:
    using Callback = socketio::SocketIOAckCallback;
    using SocketPtr = std::shared_ptr<socketio::Socket>;

    static EventManager* Instance;

    static constexpr const char* NETWORK_ISSUE_TITLE = "Network Issue";
    static constexpr const char* NETWORK_ISSUE_MESSAGE = "Internet connection not found";
    // The operating system name the server knows the client by.
    static constexpr const char* OS_NAME = "android";

    // True when the device reports a network; otherwise hides the loader, shows the
    // "Network Issue" popup and is false.
    bool HasInternetConnection() const;

    // Account.
    void Login(bool forceLoin, const std::string& emailUsername, const std::string& password,
               Callback callback);
    void Signup(const std::string& username, const std::string& email,
                const std::string& mobileNumber, const std::string& dateOfBirth,
                const std::string& password, const std::string& zipCode, const std::string& city,
                const std::string& state, bool promotionOffer, Callback callback);
    void PlayerForgetPassword(const std::string& emailUsername, Callback callback);
    void PlayerChangePassword(const std::string& oldPassword, const std::string& newPassword,
                              const std::string& verifyNewPassword, Callback callback);
    void PlayerProfile(Callback callback);
    void UpdateProfile(const std::string& name, const std::string& mobile, const std::string& email,
                       const std::string& imageBase64, Callback callback);
    void DeletePlayerAccount(Callback callback);
    void UpdateFirebaseToken(const std::string& firebaseToken, Callback callback);
    void Logout(Callback callback);
    void ReconnectPlayer(Callback callback);
    void PlayerUpdateInterval(Callback callback);
    void SetLimit(std::int64_t limit, Callback callback);
    void OffersAndPromotion(bool isSms, bool isEmail, bool isTelephone, Callback callback);

    // Lobby, purchase and game.
    void GamePlanList(const std::string& game, Callback callback);
    void GamePurchaseData(const std::string& gameId, Callback callback);
    void PurchaseGameTickets(const std::string& gameId, std::int32_t ticketQty, Callback callback);
    void CancelGameTickets(const std::string& gameId, Callback callback);
    void SubscribeRoom(const std::string& namespaceString, const std::string& gameId,
                       const std::string& previousGameId, Callback callback);
    void UnSubscribeRoom(const std::string& namespaceString, const std::string& gameId,
                         Callback callback = {});
    // ticketList travels only when given (a flag change alone sends none).
    void ChangePlayerGameOptions(const SocketPtr& socket, const std::string& gameId,
                                 bool bestCardFirstEnable, bool threeToGoEnable,
                                 bool autoModeEnable,
                                 const std::optional<std::vector<TicketAndNumberData>>& ticketList,
                                 Callback callback);
    void AutoDaub(const SocketPtr& socket, const std::string& gameId, Callback callback);
    void SelectTicketNumber(const SocketPtr& socket, const std::string& gameId,
                            const std::string& ticketId, std::int32_t number, bool selected,
                            Callback callback);
    void SubmitTicket(const SocketPtr& socket, const std::string& gameId,
                      const std::string& ticketId,
                      const std::vector<std::int32_t>& listOfMarkedNumber, Callback callback);
    void GameChatHistory(const std::string& namespaceString, const std::string& gameId,
                         Callback callback);
    void SendGameChat(const std::string& namespaceString, const std::string& gameId,
                      const std::string& message, std::int32_t emojiId, Callback callback);
    void PongoWinnings(const std::string& gameId, Callback callback);
    void Game2TicketPurchaseData(const std::string& gameId, Callback callback);
    void HallList(Callback callback);
    void Home(Callback callback);

    // Wallet.
    void DepositMoney(double amount, Callback callback);
    void DepositMoney(const std::string& cardHolderName, const std::string& cardNumber,
                      const std::string& cardExpiry, const std::string& cvv, Callback callback);
    void GetCardDetails(Callback callback);
    void WithdrawMoney(double amount, const std::string& type, const std::string& receivers,
                       Callback callback);
    void UploadBankDocument(const std::string& accountName, const std::string& accountNum,
                            const std::string& code, Callback callback);
    void UploadDocuments(const std::string& name, const std::string& email, const std::string& dob,
                         const std::vector<std::string>& doc, Callback callback);
    void TransactionHistory(Callback callback);
    void GameStatistics(Callback callback);
    // `purchaseId` names the queued purchase, so that a report sent again after a lost answer
    // is credited once; empty leaves the key out (entries of older stored queues).
    void InAppPurchase(double amount, Callback callback, const std::string& purchaseId = {});

    // Information and notifications.
    void PlayerNotifications(Callback callback);
    void FAQ(Callback callback);
    void Terms(Callback callback);
    void Aboutus(Callback callback);
    void ResponsibleGameing(Callback callback);
    void Links(Callback callback);
    void Support(Callback callback);
    void Leaderboard(Callback callback);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    enum class Check { Yes, No };

    // Sends the event when the check passes; logs prefix and payload unless prefix is empty.
    void Send(const SocketPtr& socket, std::string_view eventName, std::string_view logPrefix,
              const nlohmann::ordered_json& payload, Callback callback) const;
    bool Allowed(Check check) const;
    static SocketPtr Root();
    static SocketPtr Namespace(const std::string& namespaceString);
    static std::string PlayerId();
    static std::string DeviceId();
    static std::string AppVersion();
    static std::string ProductName();
    static std::string FirebaseToken();
    // The six information pages share one shape.
    void InformationPage(std::string_view eventName, std::string_view slug,
                         std::string_view logPrefix, Callback callback);
};

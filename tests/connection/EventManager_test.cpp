/*
 * Checks what EventManager puts on the wire, when it refuses to send, what it logs and how answers
 * come back. A table holds one row per kind of request, and two tests walk through it: one with a
 * network, comparing event name, namespace and payload, and one without, where only exempt
 * requests may leave. A request travels from the row's lambda through EventManager to the test
 * peer, and an acknowledgement goes the other way to the callback; Flush has to run after each
 * step to move it along. The remaining tests look at masked log lines, at the reading of good and
 * unreadable answers, and at which element of a packet is used.
 */
#include "ProtocolFixture.h"
#include "connection/EventManager.h"
#include "net/EventResponse.h"
#include "net/LogMask.h"

#include <functional>
#include <gmock/gmock.h>

namespace {

using protocoltest::SentPayload;
using Call = std::function<void(EventManager&, const EventManager::Callback&)>;

// One request as called and as expected at the server. Both table tests use the same rows, so a
// new row is at once tested with and without a network.
struct Request {
    // A label for the trace of a failing row. It need not be a method's exact name: variants of
    // one method add a note in brackets.
    const char* method;
    // Takes the callback as a parameter, so one test can pass an empty one and the other can
    // record that an answer came.
    Call call;
    // The name on the wire, which can differ from the method's: Signup sends RegisterPlayer,
    // DepositMoney with an amount sends Recharge and AutoDaub sends AutoDuab. The server sees this
    // spelling, so changing it changes the protocol.
    const char* event;
    // "/" root, "/room7" the caller's namespace, "/bingo1" SocketBingo, "/pongo1" SocketPongo.
    const char* nsp;
    // True if the request is held back without a network and the player is told; false if it is
    // sent regardless and no popup appears.
    bool checked;
    // $DEV, $VER and $PROD stand for the emitter's own values.
    const char* payload;
};

// Payloads are written with their keys in the order of sending, because the comparison is
// sensitive to order. Values known only at run time appear as placeholders that Expand replaces.
const std::vector<Request>& Catalogue() {
    using E = EventManager;
    using Cb = E::Callback;
    // Built once, at the first call, and shared by the tests after that. Nothing belonging to a
    // single test may therefore be stored in a row; the lambdas fetch the emitter and sockets when
    // they are called.
    static const std::vector<Request> table = {
        {"Login", [](E& e, const Cb& cb) { e.Login(true, "ann", "secret1", cb); }, "LoginPlayer",
         "/", true,
         R"({"forceLogin":true,"email":"ann","password":"secret1","firebaseToken":"fcm-1","os":"android","appVersion":"$VER","productName":"$PROD","deviceId":"$DEV"})"},
        {"Signup",
         [](E& e, const Cb& cb) {
             // The argument order is not the payload order: the password comes fifth here but
             // second on the wire. The fields from os onwards are no arguments at all;
             // EventManager adds them.
             e.Signup("ann", "a@b.no", "12345678", "01/02/2000", "pw1234", "0150", "Oslo", "OS",
                      false, cb);
         },
         "RegisterPlayer", "/", true,
         R"({"username":"ann","password":"pw1234","email":"a@b.no","phone":"12345678","dob":"01/02/2000","zipCode":"0150","city":"Oslo","state":"OS","promotionOffer":false,"os":"android","appVersion":"$VER","productName":"$PROD","deviceId":"$DEV"})"},
        {"PlayerForgetPassword", [](E& e, const Cb& cb) { e.PlayerForgetPassword("ann", cb); },
         "playerForgotPassword", "/", true,
         R"({"email":"ann","os":"android","appVersion":"$VER","productName":"$PROD","deviceId":"$DEV"})"},
        {"PlayerChangePassword",
         [](E& e, const Cb& cb) { e.PlayerChangePassword("old1", "new1", "new1", cb); },
         "playerChangePassword", "/", true,
         R"({"playerId":"p1","oldPassword":"old1","newPassword":"new1","verifyNewPassword":"new1"})"},
        {"PlayerProfile", [](E& e, const Cb& cb) { e.PlayerProfile(cb); }, "Playerprofile", "/",
         true, R"({"playerId":"p1"})"},
        {"UpdateProfile",
         [](E& e, const Cb& cb) { e.UpdateProfile("ann", "123", "a@b.no", "QUJD", cb); },
         "UpdateProfile", "/", true,
         R"({"playerId":"p1","username":"ann","phone":"123","email":"a@b.no","profilePic":"QUJD"})"},
        {"DeletePlayerAccount", [](E& e, const Cb& cb) { e.DeletePlayerAccount(cb); },
         "DeletePlayerAccount", "/", true, R"({"playerId":"p1"})"},
        {"UpdateFirebaseToken", [](E& e, const Cb& cb) { e.UpdateFirebaseToken("fcm-2", cb); },
         "UpdateFirebaseToken", "/", false, R"({"playerId":"p1","firebaseToken":"fcm-2"})"},
        {"Logout", [](E& e, const Cb& cb) { e.Logout(cb); }, "LogOutPlayer", "/", true,
         R"({"playerId":"p1","deviceId":"$DEV"})"},
        {"ReconnectPlayer", [](E& e, const Cb& cb) { e.ReconnectPlayer(cb); }, "ReconnectPlayer",
         "/", false, R"({"playerId":"p1","deviceId":"$DEV"})"},
        {"PlayerUpdateInterval", [](E& e, const Cb& cb) { e.PlayerUpdateInterval(cb); },
         "PlayerUpdateInterval", "/", false, R"({"playerId":"p1"})"},
        {"SetLimit", [](E& e, const Cb& cb) { e.SetLimit(5000000000LL, cb); }, "SetLimit", "/",
         true, R"({"playerId":"p1","limit":5000000000})"},
        {"OffersAndPromotion",
         [](E& e, const Cb& cb) { e.OffersAndPromotion(true, false, true, cb); },
         "OffersAndPromotion", "/", true,
         R"({"playerId":"p1","isSms":true,"isEmail":false,"isTelephone":true})"},
        {"GamePlanList", [](E& e, const Cb& cb) { e.GamePlanList("bingo", cb); }, "GamePlanList",
         "/", true, R"({"playerId":"p1","game":"bingo"})"},
        {"GamePurchaseData", [](E& e, const Cb& cb) { e.GamePurchaseData("g1", cb); },
         "GamePurchaseData", "/", true, R"({"playerId":"p1","gameId":"g1"})"},
        {"PurchaseGameTickets", [](E& e, const Cb& cb) { e.PurchaseGameTickets("g1", 3, cb); },
         "PurchaseGameTickets", "/", true, R"({"playerId":"p1","gameId":"g1","ticketQty":3})"},
        {"CancelGameTickets", [](E& e, const Cb& cb) { e.CancelGameTickets("g1", cb); },
         "CancelGameTickets", "/", true, R"({"playerId":"p1","gameId":"g1"})"},
        {"SubscribeRoom", [](E& e, const Cb& cb) { e.SubscribeRoom("room7", "g1", "g0", cb); },
         "SubscribeRoom", "/room7", false,
         R"({"playerId":"p1","gameId":"g1","previousGameId":"g0"})"},
        {"UnSubscribeRoom", [](E& e, const Cb&) { e.UnSubscribeRoom("room7", "g1"); },
         "UnSubscribeRoom", "/room7", false, R"({"playerId":"p1","gameId":"g1"})"},
        {"ChangePlayerGameOptions (flags)",
         [](E& e, const Cb& cb) {
             // With no ticket list the ticketList key is absent from the payload, not sent as null
             // or as an empty list.
             e.ChangePlayerGameOptions(GameSocketManager::SocketBingo(), "g1", true, false, true,
                                       std::nullopt, cb);
         },
         "ChangePlayerGameOptions", "/bingo1", false,
         R"({"playerId":"p1","gameId":"g1","bestCardFirstEnable":true,"threeToGoEnable":false,"autoModeEnable":true})"},
        {"ChangePlayerGameOptions (tickets)",
         [](E& e, const Cb& cb) {
             // The second ticket has no marks and must still appear, with an empty selectedNumber.
             // The whole list travels as a string that contains JSON, hence the escaped quotes,
             // and not as a nested object.
             std::vector<TicketAndNumberData> tickets{{"t1", {5, 12}}, {"t2", {}}};
             e.ChangePlayerGameOptions(GameSocketManager::SocketBingo(), "g1", false, true, false,
                                       tickets, cb);
         },
         "ChangePlayerGameOptions", "/bingo1", false,
         R"({"playerId":"p1","gameId":"g1","bestCardFirstEnable":false,"threeToGoEnable":true,"autoModeEnable":false,"ticketList":"{\"list\":[{\"id\":\"t1\",\"selectedNumber\":[5,12]},{\"id\":\"t2\",\"selectedNumber\":[]}]}"})"},
        {"AutoDaub",
         [](E& e, const Cb& cb) { e.AutoDaub(GameSocketManager::SocketBingo(), "g1", cb); },
         "AutoDuab", "/bingo1", false, R"({"playerId":"p1","gameId":"g1"})"},
        {"SelectTicketNumber",
         [](E& e, const Cb& cb) {
             // The caller chooses the socket for this request. Using the Pongo one shows that the
             // choice is honoured, as the event has to arrive in /pongo1.
             e.SelectTicketNumber(GameSocketManager::SocketPongo(), "g1", "t1", 42, true, cb);
         },
         "SelectTicketNumber", "/pongo1", false,
         R"({"playerId":"p1","gameId":"g1","ticketId":"t1","number":42,"selected":true})"},
        {"SubmitTicket",
         [](E& e, const Cb& cb) {
             // The marks are wrapped in an object with a list key and sent as text, so {5, 12}
             // becomes the string {"list":[5,12]}.
             e.SubmitTicket(GameSocketManager::SocketBingo(), "g1", "t1", {5, 12}, cb);
         },
         "SubmitTicket", "/bingo1", true,
         R"({"playerId":"p1","gameId":"g1","ticketId":"t1","listOfMarkedNumber":"{\"list\":[5,12]}"})"},
        {"SubmitTicket (no marks)",
         [](E& e, const Cb& cb) {
             // Without marks the wrapper stays and its list is empty; the field is neither dropped
             // nor an empty string.
             e.SubmitTicket(GameSocketManager::SocketBingo(), "g1", "t1", {}, cb);
         },
         "SubmitTicket", "/bingo1", true,
         R"({"playerId":"p1","gameId":"g1","ticketId":"t1","listOfMarkedNumber":"{\"list\":[]}"})"},
        {"GameChatHistory", [](E& e, const Cb& cb) { e.GameChatHistory("room7", "g1", cb); },
         "GameChatHistory", "/room7", false, R"({"playerId":"p1","gameId":"g1"})"},
        {"SendGameChat", [](E& e, const Cb& cb) { e.SendGameChat("room7", "g1", "hi", 4, cb); },
         "SendGameChat", "/room7", true,
         R"({"playerId":"p1","gameId":"g1","message":"hi","emojiId":4})"},
        {"PongoWinnings", [](E& e, const Cb& cb) { e.PongoWinnings("g1", cb); }, "PongoWinnings",
         "/pongo1", true, R"({"playerId":"p1","gameId":"g1"})"},
        {"Game2TicketPurchaseData", [](E& e, const Cb& cb) { e.Game2TicketPurchaseData("g1", cb); },
         "Game2TicketPurchaseData", "/pongo1", true, R"({"playerId":"p1","gameId":"g1"})"},
        {"HallList", [](E& e, const Cb& cb) { e.HallList(cb); }, "HallList", "/", true,
         R"({"playerId":""})"},
        {"Home", [](E& e, const Cb& cb) { e.Home(cb); }, "Home", "/", true, R"({})"},
        {"DepositMoney (amount)", [](E& e, const Cb& cb) { e.DepositMoney(25.5, cb); }, "Recharge",
         "/", true, R"({"playerId":"p1","rechargeAmount":25.5})"},
        {"DepositMoney (card)",
         [](E& e, const Cb& cb) { e.DepositMoney("Ann", "4111111111111111", "12/30", "123", cb); },
         "DepositMoney", "/", true,
         R"({"playerId":"p1","cardHolderName":"Ann","cardNumber":"4111111111111111","cardExpiry":"12/30","cvv":"123"})"},
        {"GetCardDetails", [](E& e, const Cb& cb) { e.GetCardDetails(cb); }, "GetCardDetails", "/",
         true, R"({"playerId":"p1"})"},
        {"WithdrawMoney", [](E& e, const Cb& cb) { e.WithdrawMoney(25.5, "EMAIL", "a@b.no", cb); },
         "Withdrawal", "/", true,
         R"({"playerId":"p1","amount":25.5,"recipient_type":"EMAIL","receiver":"a@b.no"})"},
        {"UploadBankDocument",
         [](E& e, const Cb& cb) { e.UploadBankDocument("Ann", "12345678", "40-11-22", cb); },
         "UploadBankDocument", "/", true,
         R"({"playerId":"p1","accountHolderName":"Ann","accountNumber":"12345678","sortCode":"40-11-22"})"},
        {"UploadDocuments",
         [](E& e, const Cb& cb) {
             // The pictures are already text when passed in. They go out as a string holding a
             // bare JSON array, without the list wrapper that the ticket marks get.
             e.UploadDocuments("Ann", "a@b.no", "01/02/2000", {"QQ==", "Qg=="}, cb);
         },
         "UploadDocuments", "/", true,
         R"({"playerId":"p1","name":"Ann","email":"a@b.no","dob":"01/02/2000","imagesArray":"[\"QQ==\",\"Qg==\"]"})"},
        {"TransactionHistory", [](E& e, const Cb& cb) { e.TransactionHistory(cb); },
         "TransactionHistory", "/", true, R"({"playerId":"p1"})"},
        {"GameStatistics", [](E& e, const Cb& cb) { e.GameStatistics(cb); }, "GameStatistics", "/",
         true, R"({"playerId":"p1"})"},
        {"InAppPurchase", [](E& e, const Cb& cb) { e.InAppPurchase(500, cb); }, "InAppPurchase",
         "/", false, R"({"playerId":"p1","amount":500.0})"},
        {"InAppPurchase with its queue id",
         [](E& e, const Cb& cb) { e.InAppPurchase(500, cb, "entry-1"); }, "InAppPurchase", "/",
         false, R"({"playerId":"p1","amount":500.0,"purchaseId":"entry-1"})"},
        {"PlayerNotifications", [](E& e, const Cb& cb) { e.PlayerNotifications(cb); },
         "PlayerNotifications", "/", true, R"({"playerId":"p1"})"},
        {"FAQ", [](E& e, const Cb& cb) { e.FAQ(cb); }, "FAQ", "/", true, R"({"slug":"faq"})"},
        {"Terms", [](E& e, const Cb& cb) { e.Terms(cb); }, "Terms", "/", true,
         R"({"slug":"terms_and_condition"})"},
        {"Aboutus", [](E& e, const Cb& cb) { e.Aboutus(cb); }, "Aboutus", "/", true,
         R"({"slug":"about_us"})"},
        {"ResponsibleGameing", [](E& e, const Cb& cb) { e.ResponsibleGameing(cb); },
         "ResponsibleGameing", "/", true, R"({"slug":"responsible_gameing"})"},
        {"Links", [](E& e, const Cb& cb) { e.Links(cb); }, "Links", "/", true,
         R"({"slug":"links"})"},
        {"Support", [](E& e, const Cb& cb) { e.Support(cb); }, "Support", "/", true,
         R"({"slug":"support"})"},
        {"Leaderboard", [](E& e, const Cb& cb) { e.Leaderboard(cb); }, "Leaderboard", "/", true,
         R"({"playerId":"p1"})"},
    };
    return table;
}

std::string Expand(std::string text) {
    // Read anew at each call, whereas the table is built once. Utility::Instance has to exist by
    // then, so this is called only after the fixture's SetUp.
    const std::pair<std::string, std::string> values[] = {
        {"$DEV", Utility::Instance->DeviceId()},
        {"$VER", Utility::Instance->AppVersion()},
        {"$PROD", Utility::Instance->ProductName()},
    };
    for (const auto& [key, value] : values) {
        // Each search starts again from the front until the key is gone, so a value must not
        // contain its own key or the loop would not end. With a device id of abc,
        // "deviceId":"$DEV" becomes "deviceId":"abc". Values go in without escaping, so they have
        // to be plain inside a JSON string.
        for (auto at = text.find(key); at != std::string::npos; at = text.find(key)) {
            text.replace(at, key.size(), value);
        }
    }
    return text;
}

class EventManagerTest : public protocoltest::ProtocolTest {
protected:
    // The base class goes first, since the scene and the login build on it. Logging in as p1
    // supplies the playerId that most rows expect, and the Firebase token is the one in the Login
    // row.
    void SetUp() override {
        ProtocolTest::SetUp();
        BuildScene();
        LogIn("p1");
        session.playerGameData.firebaseToken = "fcm-1";
        // These names become the namespaces /bingo1 and /pongo1 that the table expects for the two
        // game sockets.
        GameSocketManager::SetSocketBingoGameNamespace("bingo1");
        GameSocketManager::SetSocketPongoGameNamespace("pongo1");
        // Lets the connection work caused by the new namespaces run before a test begins to look
        // at events.
        Flush();
    }
};

TEST_F(EventManagerTest, EveryRequestSendsItsEventPayloadAndSocket) {
    // InAppPurchase's amount is a double: integral values still travel as JSON numbers.
    for (const Request& request : Catalogue()) {
        SCOPED_TRACE(request.method);
        // The callback does nothing, as this test is about the outgoing half and never
        // acknowledges.
        request.call(*events,
                     [](socketio::Socket&, const socketio::Packet&, const nlohmann::json&) {});
        Flush();
        // Takes the next event whatever its name, so a wrongly named one shows up in the
        // comparison below instead of as no event.
        auto sent = peer.TakeEvent();
        ASSERT_TRUE(sent.has_value());
        EXPECT_EQ(sent->name, request.event);
        EXPECT_EQ(sent->nsp, request.nsp);
        // Parsing and dumping evens out spacing, while ordered_json keeps the keys in their
        // written order, so a reordered payload fails. An amount written as 500.0 also stays 500.0
        // and does not turn into 500. HallList expects an empty playerId although p1 is logged in.
        auto expected = nlohmann::ordered_json::parse(Expand(request.payload)).dump();
        EXPECT_EQ(SentPayload(*sent), expected);
        // A request that sends twice, or sends something extra, fails at its own row and does not
        // disturb the next one.
        EXPECT_EQ(peer.PendingEvents(), 0u);
    }
    EXPECT_FALSE(PopupOpen());
}

TEST_F(EventManagerTest, WithoutNetworkOnlyTheExemptRequestsLeave) {
    // Changes only what the client believes about its network. The connection to the test peer
    // still works, which is how exempt requests can arrive there.
    engine::Reachability::SetOverride(false);
    for (const Request& request : Catalogue()) {
        SCOPED_TRACE(request.method);
        // Both are set back for every row: a popup left from the row before would pass for this
        // row's, and the loader has to be showing for its disappearance to mean anything.
        ui->messagePopup->HidePopup();
        ui->DisplayLoader(true);
        bool answered = false;
        request.call(*events, [&answered](socketio::Socket&, const socketio::Packet&,
                                          const nlohmann::json&) { answered = true; });
        Flush();
        auto sent = peer.TakeEvent();
        // A held-back request must send nothing, explain why, and take the loader away, which
        // would otherwise stay up waiting for an answer that cannot come.
        if (request.checked) {
            EXPECT_FALSE(sent.has_value());
            EXPECT_TRUE(PopupOpen());
            EXPECT_EQ(ui->messagePopup->txtTitle->Text(), "NETWORK ISSUE");
            EXPECT_EQ(PopupMessage(), "Internet connection not found");
            EXPECT_FALSE(LoaderOpen());
        } else {
            ASSERT_TRUE(sent.has_value());
            EXPECT_EQ(sent->name, request.event);
            EXPECT_FALSE(PopupOpen());
            // Only a request that asked for an answer has an ackId. UnSubscribeRoom takes no
            // callback, so there is nothing to acknowledge for it.
            if (sent->ackId) {
                // Answering shows that an exempt request works in full without a network: its
                // callback still runs, not just its sending.
                peer.Ack(*sent, nlohmann::ordered_json::array({{{"status", "success"}}}));
                Flush();
                EXPECT_TRUE(answered);
            }
        }
    }
}

TEST_F(EventManagerTest, LoggedRequestsNeverShowSecrets) {
    const auto none = EventManager::Callback{};
    // Long enough to stand for a real picture, and of a single letter, so that even a shortened
    // piece in the log would be found as a run of that letter.
    const std::string picture(4000, 'A');
    events->Login(false, "ann", "hunter22", none);
    events->PlayerChangePassword("oldpass9", "newpass9", "verpass9", none);
    events->DepositMoney("Ann", "4111111111111111", "12/30", "737", none);
    events->UploadBankDocument("Ann", "99887766", "40-11-22", none);
    events->UpdateProfile("ann", "123", "a@b.no", picture, none);
    events->UploadDocuments("Ann", "a@b.no", "01/02/2000", {picture}, none);
    Flush();
    // The server got every value as typed.
    EXPECT_EQ(nlohmann::json::parse(SentPayload(*peer.TakeEvent("LoginPlayer")))["password"],
              "hunter22");

    // Joined into one text so that each secret is looked for in the whole log, whichever request
    // wrote it.
    std::string all;
    for (const auto& line : logLines) {
        all += line + "\n";
    }
    // The values are unlike the harmless ones in the same calls, so a hit points to a leaked
    // secret. The last entry is 24 letters of the picture, which also catches a log line that cuts
    // the picture short.
    for (const char* secret :
         {"hunter22", "oldpass9", "newpass9", "verpass9", "4111111111111111", "12/30", "737",
          "99887766", "40-11-22", "AAAAAAAAAAAAAAAAAAAAAAAA"}) {
        EXPECT_EQ(all.find(secret), std::string::npos) << secret;
    }
    // Masking must leave the rest of the line useful: the other fields are still there, in the
    // order they were sent.
    EXPECT_THAT(logLines,
                ::testing::Contains(::testing::HasSubstr(
                    R"(Login Event: {"forceLogin":false,"email":"ann","password":"********")")));
    // The placeholder gives the picture's length, 4000, in place of its content. The raw string
    // needs the delimiter x because the text itself contains a bracket followed by a quote, which
    // would end a plain one.
    EXPECT_THAT(logLines, ::testing::Contains(::testing::HasSubstr(
                              R"x("profilePic":"(base64, 4000 characters)")x")));
}

TEST_F(EventManagerTest, AnswersReachTheCallbackAndUnreadableOnesFailEveryRule) {
    struct Case {
        // The arguments of the acknowledgement, as an array; an empty array is an answer with
        // nothing in it.
        nlohmann::ordered_json ackArgs;
        // Three separate rules and not one result: "logout" is no success, yet it counts as not
        // failed and as a logout, while "fail" also counts as a logout.
        bool success, notFail, logout;
        std::string message;
    };
    // An answer that can be read but has no status is treated like a failure and keeps its own
    // message. One that is not an object, or is empty, gets the general message instead, so the
    // player always has something to read.
    const std::vector<Case> cases = {
        {nlohmann::ordered_json::array({{{"status", "success"}, {"message", "ok"}}}), true, true,
         false, "ok"},
        {nlohmann::ordered_json::array({{{"status", "fail"}, {"message", "no"}}}), false, false,
         true, "no"},
        {nlohmann::ordered_json::array({{{"status", "logout"}, {"message", "bye"}}}), false, true,
         true, "bye"},
        {nlohmann::ordered_json::array({"not json"}), false, false, true,
         "Unexpected answer from the server"},
        {nlohmann::ordered_json::array({{{"message", "no status"}}}), false, false, true,
         "no status"},
        {nlohmann::ordered_json::array(), false, false, true, "Unexpected answer from the server"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ackArgs.dump());
        // New for each row, so an answer that never arrives leaves it empty and cannot be mistaken
        // for the one before.
        std::optional<EventResponse<>> got;
        // Logout serves only as a simple request that takes a callback; the rules tested belong to
        // EventResponse.
        events->Logout(
            [&got](socketio::Socket&, const socketio::Packet& packet, const nlohmann::json&) {
                EventResponse<> response;
                // Fed with the packet's text and not with the parsed JSON argument, so unreadable
                // content passes through the same path as good content.
                ReadEventResponseText(Utility::GetPacketString(packet), response);
                got = response;
            });
        Flush();
        auto sent = peer.TakeEvent("LogOutPlayer");
        ASSERT_TRUE(sent.has_value());
        peer.Ack(*sent, c.ackArgs);
        // Delivers the acknowledgement now, while got is still in scope, because the callback
        // writes to it by reference.
        Flush();
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->IsSuccess(), c.success);
        EXPECT_EQ(got->IsNotFail(), c.notFail);
        EXPECT_EQ(got->IsLogout(), c.logout);
        EXPECT_EQ(got->message, c.message);
    }
}

TEST_F(EventManagerTest, GetPacketStringGivesTheLastElementOfBroadcastsAndAcknowledgements) {
    std::vector<std::string> seen;
    // Broadcasts reach a handler on the socket and acknowledgements reach the request's callback.
    // Both append to the same list, so one comparison covers the two kinds of packet.
    GameSocketManager::RootSocket()->On(
        "GameStart",
        [&seen](socketio::Socket&, const socketio::Packet& packet, const nlohmann::json&) {
            seen.push_back(Utility::GetPacketString(packet));
        });
    peer.Emit("/", "GameStart", nlohmann::ordered_json::array({{{"gameId", "g1"}, {"n", 1}}}));
    events->Home([&seen](socketio::Socket&, const socketio::Packet& packet, const nlohmann::json&) {
        seen.push_back(Utility::GetPacketString(packet));
    });
    // Delivers the broadcast and also sends the Home request, which has to reach the peer before
    // it can be taken and acknowledged below.
    Flush();
    // Two arguments are sent back on purpose: "first" has to be skipped and the object after it
    // returned.
    peer.Ack(*peer.TakeEvent("Home"),
             nlohmann::ordered_json::array({"first", {{"status", "success"}}}));
    Flush();
    // The order counts: the broadcast was delivered by the first Flush, the acknowledgement by the
    // second. The text is compact JSON with its keys in the order sent.
    EXPECT_THAT(seen,
                ::testing::ElementsAre(R"({"gameId":"g1","n":1})", R"({"status":"success"})"));
}

} // namespace

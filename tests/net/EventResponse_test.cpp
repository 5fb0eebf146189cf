/*
 * Tests how a server answer becomes an envelope with status, message and a typed result, and how
 * the status rules judge it. Answers are read from parsed JSON or from text, into records, plain
 * text, lists and arrays. The reader returns whether the whole answer could be used, and the
 * envelope records separately whether it was readable at all and whether its result was. The rules
 * IsSuccess, IsNotFail and IsLogout build on both, so a bad answer is treated as a failure even if
 * its status says success.
 */
#include "RecordTestLog.h"
#include "net/EventResponse.h"
#include "net/WireRecords.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

namespace {

using nlohmann::json;

TEST(EventResponseRead, TypedRecordResult) {
    EventResponse<PlayerProfile> response;
    EXPECT_TRUE(ReadEventResponse(json::parse(R"({"status":"success",
        "result":{"playerId":"p1","username":"ann","extra":1},"message":"ok","statusCode":200})"),
                                  response));
    EXPECT_TRUE(response.IsSuccess());
    EXPECT_EQ(response.result.playerId, "p1");
    EXPECT_EQ(response.result.username, "ann");
    // The answer has no dob, which leaves the field unset and is no error; the unknown field named
    // extra is passed over as well.
    EXPECT_FALSE(response.result.dob);
    EXPECT_EQ(response.message, "ok");
    EXPECT_EQ(response.statusCode, 200);
}

TEST(EventResponseRead, TextUntypedAndAbsentResults) {
    EventResponse<std::string> text;
    EXPECT_TRUE(ReadEventResponse(json::parse(R"({"status":"success","result":"saved"})"), text));
    EXPECT_EQ(text.result, "saved");

    // The untyped envelope keeps whatever came, as text.
    EventResponse<> untyped;
    EXPECT_TRUE(ReadEventResponse(json::parse(R"({"status":"fail","result":{"a":[1]},
        "message":"No"})"),
                                  untyped));
    EXPECT_EQ(untyped.result, R"({"a":[1]})");
    EXPECT_FALSE(untyped.IsSuccess());
    EXPECT_EQ(untyped.message, "No");

    // A failure usually comes without a result: that is still a readable answer.
    EventResponse<PlayerDataResponse> failure;
    EXPECT_TRUE(ReadEventResponse(json::parse(R"({"status":"fail","message":"Denied"})"), failure));
    EXPECT_FALSE(failure.IsSuccess());
    EXPECT_EQ(failure.message, "Denied");
    // With no result sent, the record keeps its default values, and the read still counts as good.
    EXPECT_EQ(failure.result.points, 0.0);
}

TEST(EventResponseRead, ArrayAndListResults) {
    // Created before the read so that the warning about the bad element is caught.
    RecordTestLog log;
    EventResponseList<GamePlanRoomData> plan;
    EXPECT_TRUE(ReadEventResponse(json::parse(R"({"status":"success","result":[
        {"gameId":"g1","playButton":true}, "junk", {"gameId":"g2"}]})"),
                                  plan));
    // The text between the two records is dropped and the rest move up, so g2 lands at index 1.
    // The warning also says element 1, but there it means the place in the array as sent, counted
    // from 0.
    ASSERT_EQ(plan.result.size(), 2u);
    EXPECT_EQ(plan.result[0].gameId, "g1");
    EXPECT_TRUE(plan.result[0].playButton);
    EXPECT_EQ(plan.result[1].gameId, "g2");
    EXPECT_TRUE(log.HasWarning({"result", "element 1"}));

    EventResponseArray<FaqDetails> faq;
    EXPECT_TRUE(ReadEventResponseText(
        R"({"status":"success","result":[{"_id":"1","question":"Why?"}]})", faq));
    ASSERT_EQ(faq.result.size(), 1u);
    EXPECT_EQ(faq.result[0].question, "Why?");
    EXPECT_TRUE(faq.IsSuccess());
}

TEST(EventResponseRead, UnreadableAnswersFailEveryRule) {
    // These fail in different ways: no object at all, a status that is missing, or one that is not
    // text. The last is a JSON string whose content is itself an object, with a number as status,
    // so unpacking it does not help.
    const char* answers[] = {
        "[1,2]",
        "\"done\"",
        "42",
        "null",
        R"({"message":"x"})",
        R"({"status":1})",
        R"({"status":null,"message":"Server says no"})",
        R"("{\"status\":5}")",
    };
    for (const char* answer : answers) {
        SCOPED_TRACE(answer);
        EventResponse<PlayerProfile> response;
        EXPECT_FALSE(ReadEventResponse(json::parse(answer), response));
        EXPECT_FALSE(response.readable);
        EXPECT_FALSE(response.IsSuccess());
        EXPECT_FALSE(response.IsNotFail());
        // An unreadable answer counts as a logout too, so code that asks this rule treats it like
        // a fail status.
        EXPECT_TRUE(response.IsLogout());
        EXPECT_FALSE(response.message.empty());
    }
    EventResponse<> withMessage;
    ReadEventResponse(json::parse(R"({"message":"Server says no"})"), withMessage);
    // The server's own message is kept even though the answer has no status; the general message
    // is filled in when there is none, as with the empty array below.
    EXPECT_EQ(withMessage.message, "Server says no");
    EventResponse<> without;
    ReadEventResponse(json::parse("[]"), without);
    EXPECT_EQ(without.message, UNEXPECTED_ANSWER_MESSAGE);
    EventResponse<> notJson;
    // The text breaks off after the colon, so parsing itself fails. This must come back as an
    // unreadable answer with the general message.
    EXPECT_FALSE(ReadEventResponseText("{\"status\":", notJson));
    EXPECT_FALSE(notJson.IsNotFail());
    EXPECT_EQ(notJson.message, UNEXPECTED_ANSWER_MESSAGE);
    // A default envelope has not been read and fails too.
    EXPECT_FALSE(EventResponse<>{}.IsNotFail());
}

TEST(EventResponseRead, ResultOfTheWrongKindKeepsStatusAndMessage) {
    struct Case {
        const char* answer;
        const char* message;
    };
    // A record is due, but the first case sends an array and the second a text. The first has no
    // message and gets the general one, while the second keeps Done.
    const Case cases[] = {
        {R"({"status":"success","result":[{"playerId":"p1"}]})",
         "Unexpected answer from the server"},
        {R"({"status":"success","result":"p1","message":"Done"})", "Done"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        EventResponse<PlayerProfile> response;
        EXPECT_FALSE(ReadEventResponse(json::parse(c.answer), response));
        EXPECT_TRUE(response.readable);
        EXPECT_FALSE(response.resultReadable);
        EXPECT_EQ(response.status, "success");
        EXPECT_EQ(response.message, c.message);
        // The status text still reads success, yet both rules say no, because the result could not
        // be read. Callers should ask the rules and not compare the status themselves.
        EXPECT_FALSE(response.IsSuccess());
        EXPECT_FALSE(response.IsNotFail());
        EXPECT_EQ(response.result.playerId, "");
    }
    EventResponseList<TransactionHistory> list;
    EXPECT_FALSE(ReadEventResponse(json::parse(R"({"status":"success","result":{}})"), list));
    EXPECT_FALSE(list.IsSuccess());
    EventResponse<std::string> text;
    // A number is not turned into text for a text result: 5 is refused just as the object was for
    // the list above.
    EXPECT_FALSE(ReadEventResponse(json::parse(R"({"status":"success","result":5})"), text));
    EXPECT_FALSE(text.IsSuccess());
}

TEST(EventResponseRules, StatusWords) {
    struct Case {
        const char* status;
        bool success;
        bool notFail;
        bool logout;
    };
    // Words are matched with their case: Success is not a success, but it is not a fail either. A
    // fail counts as a logout as well, and an empty status is still a readable text that passes
    // IsNotFail.
    const Case cases[] = {
        {"success", true, true, false}, {"fail", false, false, true},
        {"logout", false, true, true},  {"Success", false, true, false},
        {"", false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        EventResponse<> response;
        ASSERT_TRUE(ReadEventResponse(json{{"status", c.status}}, response));
        EXPECT_EQ(response.IsSuccess(), c.success);
        EXPECT_EQ(response.IsNotFail(), c.notFail);
        EXPECT_EQ(response.IsLogout(), c.logout);
    }
}

TEST(EventResponseRead, EnvelopeSentAsJsonTextInAString) {
    EventResponse<SubmitTicketResponse> response;
    // The json constructor makes a string value out of this text and does not parse it, so the
    // reader has to unpack the envelope from inside the string.
    EXPECT_TRUE(ReadEventResponse(
        json(R"({"status":"success","result":{"ticketResult":true,"rank":2}})"), response));
    EXPECT_TRUE(response.IsSuccess());
    EXPECT_TRUE(response.result.ticketResult);
    EXPECT_EQ(response.result.rank, 2);
}

TEST(EventResponseRead, JsonTextInAStringNestedTooDeepIsUnreadable) {
    // Far deeper than any stack could print, hidden from the packet decoder inside a string.
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    // The envelope around the deep part is well formed and says success, so the nesting alone must
    // cause the refusal.
    const std::string inner = R"({"status":"success","result":)" + deep + "}";
    EventResponse<> untyped;
    EXPECT_FALSE(ReadEventResponse(json(inner), untyped));
    EXPECT_FALSE(untyped.IsNotFail());
    EXPECT_EQ(untyped.message, UNEXPECTED_ANSWER_MESSAGE);
    EventResponse<> direct;
    // The same text is also given straight to the text reader, which must refuse it just as the
    // wrapped form was refused.
    EXPECT_FALSE(ReadEventResponseText(inner, direct));
    EXPECT_EQ(direct.message, UNEXPECTED_ANSWER_MESSAGE);
}

} // namespace

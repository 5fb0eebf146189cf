/*
 * Runs packet texts through LogMask::MaskForLog and compares the result exactly. Values under
 * secret keys become a fixed mask, long picture data becomes a note of its length, and other
 * values stay as they are. The masking also goes through arrays and through JSON held inside
 * strings.
 */
#include "net/LogMask.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(LogMaskTest, SecretsAndPicturesAreMaskedAtAnyDepth) {
    const std::string picture(300, 'Q');
    struct Case {
        std::string in;
        std::string out;
    };
    // A secret is masked whatever its kind, so the number 5 becomes the string "********". Lengths
    // in the notes count decoded characters: in the last row, {"password":"x"} has 16 without its
    // backslashes, and with 300 brackets on each side that makes 616.
    const Case cases[] = {
        {R"({"email":"a","password":"x1"})", R"({"email":"a","password":"********"})"},
        {R"({"oldPassword":"a","newPassword":"b","verifyNewPassword":"c"})",
         R"({"oldPassword":"********","newPassword":"********","verifyNewPassword":"********"})"},
        {R"({"cardNumber":"4111","cardExpiry":"1/30","cvv":"1","accountNumber":"9","sortCode":"4"})",
         R"({"cardNumber":"********","cardExpiry":"********","cvv":"********","accountNumber":"********","sortCode":"********"})"},
        // An acknowledgement packet and a broadcast packet: arrays around the data.
        {R"([{"status":"success","result":{"cvv":"123","cardSaved":true}}])",
         R"([{"status":"success","result":{"cvv":"********","cardSaved":true}}])"},
        {R"(["forceLogOut",{"message":"bye","password":5}])",
         R"(["forceLogOut",{"message":"bye","password":"********"}])"},
        // JSON text inside a string is masked inside and stays text.
        {R"({"list":"{\"password\":\"x\"}"})", R"({"list":"{\"password\":\"********\"}"})"},
        {R"x({"profilePic":")x" + picture + R"x("})x",
         R"x({"profilePic":"(base64, 300 characters)"})x"},
        {R"({"imagesArray":"[\")" + picture + R"(\"]"})",
         R"x({"imagesArray":"[\"(base64, 300 characters)\"]"})x"},
        {R"({"playerId":"p1","n":2.5})", R"({"playerId":"p1","n":2.5})"},
        {"password=hunter2", "(not JSON, 16 characters)"},
        // Too deep to read is too deep to mask: nothing of it is shown.
        {std::string(300, '[') + std::string(300, ']'), "(JSON nested too deep, 600 characters)"},
        {R"({"list":")" + std::string(300, '[') + R"({\"password\":\"x\"})" +
             std::string(300, ']') + R"("})",
         R"x({"list":"(JSON nested too deep, 616 characters)"})x"},
    };
    for (const Case& c : cases) {
        // The input is added to the message because the rows have no names of their own.
        EXPECT_EQ(LogMask::MaskForLog(c.in), c.out) << c.in;
    }
}

} // namespace

/*
 * Pins the exact text the JSON writer produces, including number formatting.
 */
#include <gtest/gtest.h>

#include "engine/core/JsonText.h"

namespace engine {
namespace {

TEST(JsonText, WritesCompactJson) {
    const JsonValue doc = JsonValue::Map{{"b", true}, {"f", 0.1f}, {"big", 1.0e9f}, {"tiny", 1.0e-9f},
                                         {"l", JsonValue::List{1, "x\n"}}};
    EXPECT_EQ(convertToJsonString(doc, false), R"({"b":true,"f":0.1,"big":1e+09,"tiny":1e-09,"l":[1,"x\n"]})");
    // The true flag puts a backslash before each quote.
    EXPECT_EQ(convertToJsonString(JsonValue::Map{{"k", "v"}}, true), R"({\"k\":\"v\"})");
    EXPECT_EQ(jsonNumber(30.0f), "30");
    // Seven significant digits; reading this back gives a slightly different float.
    EXPECT_EQ(jsonNumber(1.0f / 3.0f), "0.3333333");
}

} // namespace
} // namespace engine

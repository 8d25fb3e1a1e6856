// The JSON form read back by a strict parser (nlohmann's): every string
// escaped as RFC 8259 asks, whatever characters it holds, and every method's
// solution a document that parses.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "core/exact/solution/solution.h"
#include "core/exact/solution/solutionjson.h"
#include "tests/core/exact/samplematrices.h"
#include "tests/core/exact/solution/solutionreplay.h"

namespace kvadrik::exact {
namespace {

using testing::matrixOf;

TEST(JsonString, EveryStringReadsBackAsItWasWritten)
{
    std::string controls;
    for (int c = 0; c < 0x20; ++c)
        controls += char(c);
    const std::string cases[] = {
        "",
        "plain",
        "\"quoted\"",
        "back\\slash \\\" \\\\",
        controls,
        std::string("a\0b", 3),
        "\x7F delete is no control character for JSON",
        "в нём больше всего нулей",
        "«Δ = −½» €𝄞 \u2028\u2029",
        "</script> & <b>",
    };
    for (const std::string& text : cases) {
        const std::string written = JsonString(text);
        nlohmann::json j;
        ASSERT_NO_THROW(j = nlohmann::json::parse(written)) << written;
        ASSERT_TRUE(j.is_string()) << written;
        EXPECT_EQ(j.get<std::string>(), text) << written;
        // Nothing below U+0020 is left raw.
        for (const char c : written)
            EXPECT_GE(static_cast<unsigned char>(c), 0x20) << written;
    }
    EXPECT_EQ(JsonString("\n\t\r\b\f\x01\x1f"), R"("\n\t\r\b\f\u0001\u001f")");
}

TEST(SolutionJson, TextsWithQuotesBackslashesControlsAndCyrillicSurviveAStrictParser)
{
    // The reason is the one text of a solution; a program that builds its
    // own solution may put anything there.
    Solution s =
        Solve(matrixOf({{"1", "0", "0", "0"}, {"0", "2", "0", "0"}, {"3", "0", "1", "0"}, {"0", "0", "0", "1"}}),
              {MethodKind::Auto, 0});
    ASSERT_FALSE(s.reason.empty());
    const std::string reason = "в ней \"больше\" всего нулей\\\n\t\x01 Δ";
    s.reason = reason;
    nlohmann::json j;
    ASSERT_NO_THROW(j = nlohmann::json::parse(SolutionJson(s)));
    EXPECT_EQ(j["reason"], reason);
    EXPECT_EQ(j["method"], "row");
    EXPECT_EQ(j["determinant"], "2");
}

TEST(SolutionJson, EveryMethodsSolutionParsesStrictly)
{
    std::mt19937 random(17);
    for (int n = 1; n <= 5; ++n) {
        const RationalMatrix m = testing::randomMatrix(random, n, testing::EntryKind::Fractions);
        for (const Method& method : testing::methodsOfEachKind(n)) {
            const Solution s = Solve(m, method);
            nlohmann::json j;
            ASSERT_NO_THROW(j = nlohmann::json::parse(SolutionJson(s))) << methodName(method) << " of order " << n;
            EXPECT_EQ(j["order"], n);
            EXPECT_EQ(j["determinant"], s.determinant.get_str());
        }
    }
}

} // namespace
} // namespace kvadrik::exact

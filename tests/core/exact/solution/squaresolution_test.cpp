// The solution window's job without the window: the square read and
// written with the separator the job was given, whatever the process-wide
// one is meanwhile (run under ThreadSanitizer too, where a read of the
// process-wide separator off the thread that writes it is a reported race),
// its refusals and its stop.
#include <gtest/gtest.h>

#include <atomic>
#include <stop_token>
#include <thread>

#include "core/decimalseparator.h"
#include "core/exact/solution/squaresolution.h"

namespace kvadrik::exact {
namespace {

// A 4 × 4 of decimals with the comma, solved by Gauss on the screen's terms.
SquareJob commaJob()
{
    SquareJob job;
    job.rows = {
        {"0,5", "1", "-2,25", "3"}, {"2", "0,75", "1", "-1"}, {"1,5", "-3", "2", "0,5"}, {"-1", "2", "0,25", "4"}};
    job.result = 1.0;
    job.method = {MethodKind::Gauss, 0};
    job.context.separator = ",";
    job.document.cellBudget = 2000;
    job.document.textBudget = 100000;
    return job;
}

class SquareSolutionTest : public ::testing::Test {
protected:
    void TearDown() override { setDecimalSeparator("."); }
};

TEST_F(SquareSolutionTest, TheJobReadsAndWritesWithItsOwnSeparator)
{
    setDecimalSeparator(".");
    const SquareSolution solved = SolveSquare(commaJob(), {});
    ASSERT_FALSE(solved.unreadable);
    EXPECT_TRUE(solved.refusal.empty()) << solved.refusal;
    ASSERT_TRUE(solved.report && solved.solution);
    EXPECT_NE(solved.report->exact.find(','), std::string::npos) << solved.report->exact;
    EXPECT_NE(solved.html.find(">0,75<"), std::string::npos) << "the given matrix as typed";
    EXPECT_NE(solved.html.find("<b>Ответ: Δ = "), std::string::npos);
    EXPECT_EQ(solved.html.find("0.75"), std::string::npos);

    // The same texts are no numbers under the point.
    SquareJob point = commaJob();
    point.context.separator = ".";
    setDecimalSeparator(",");
    EXPECT_TRUE(SolveSquare(point, {}).unreadable);
}

TEST_F(SquareSolutionTest, AMethodThatDoesNotFitIsRefusedWithTheExactValueStillTold)
{
    SquareJob job = commaJob();
    job.method = {MethodKind::Sarrus, 0};
    const SquareSolution solved = SolveSquare(job, {});
    EXPECT_FALSE(solved.unreadable);
    EXPECT_NE(solved.refusal.find("Саррюса"), std::string::npos) << solved.refusal;
    EXPECT_TRUE(solved.report);
    EXPECT_FALSE(solved.solution);
    EXPECT_TRUE(solved.html.empty());
}

TEST_F(SquareSolutionTest, AStopRequestedEndsTheJobWithNothing)
{
    std::stop_source stop;
    stop.request_stop();
    EXPECT_THROW(SolveSquare(commaJob(), stop.get_token()), SolveCancelled);
}

TEST_F(SquareSolutionTest, JobsRunningWhileTheSeparatorChangesKeepTheirOwn)
{
    setDecimalSeparator(",");
    const SquareSolution expected = SolveSquare(commaJob(), {});
    ASSERT_TRUE(expected.solution);

    // The worker solves again and again while this thread, as the window's
    // does on a locale change, rewrites the separator.
    std::atomic<bool> done{false};
    int mismatches = 0;
    std::thread worker([&] {
        for (int run = 0; run < 20; ++run) {
            const SquareSolution solved = SolveSquare(commaJob(), {});
            if (solved.unreadable || !solved.report || solved.report->exact != expected.report->exact
                || solved.html != expected.html)
                ++mismatches;
        }
        done = true;
    });
    for (int change = 0; !done; ++change)
        setDecimalSeparator(change % 2 ? "," : ".");
    worker.join();
    EXPECT_EQ(mismatches, 0);
}

} // namespace
} // namespace kvadrik::exact

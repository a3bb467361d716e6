/*
 * Checks that a LogCapture in scope collects lines with their level and text, those of a second
 * thread included, and that captures nest.
 */
#include "platform/core/log.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(Log, CaptureRecordsLevelsAndExactTexts) {
    plat::LogCapture capture;
    plat::LogInfo("Saving");
    plat::LogWarning("Tag undifiend");
    plat::LogError("Game Manager error");
    EXPECT_EQ(capture.Count("Saving"), 1);
    EXPECT_TRUE(capture.Has(plat::LogLevel::Warning, "Tag undifiend"));
    EXPECT_FALSE(capture.Has(plat::LogLevel::Info, "Tag undifiend"));
    EXPECT_EQ(capture.CountAtLevel(plat::LogLevel::Error), 1);
    // Count compares the whole text, so part of "Saving" finds nothing, while CountContaining
    // accepts it.
    EXPECT_EQ(capture.Count("Savin"), 0);
    EXPECT_EQ(capture.CountContaining("Savin"), 1);
}

TEST(Log, CaptureEndsWithItsScopeAndSeesWorkerLines) {
    plat::LogCapture outer;
    {
        plat::LogCapture inner;
        std::thread worker([] { plat::LogInfo("from worker"); });
        // Joining first makes sure the line has been logged before it is looked for.
        worker.join();
        EXPECT_TRUE(inner.Has("from worker"));
    }
    plat::LogInfo("after");
    EXPECT_EQ(outer.Count("from worker"), 1);
    EXPECT_EQ(outer.Count("after"), 1);
}

}  // namespace

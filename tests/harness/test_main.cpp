// GoogleTest entry for every test binary: the console shows errors only, so that
// expected warnings do not bury a failure; tests capture lines with plat::LogCapture.
#include <gtest/gtest.h>

#include "platform/core/log.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    plat::SetConsoleLogLevel(plat::LogLevel::Error);
    return RUN_ALL_TESTS();
}

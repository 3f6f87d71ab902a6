// Stop requests by signal: flagged for the frame loop, never acted on inside the handler.
#include <gtest/gtest.h>

#include <csignal>

#include "engine/prefs/SignalFlush.h"

namespace {
// `volatile sig_atomic_t` is the type a signal handler may write and normal code may then read.
volatile std::sig_atomic_t customCalls = 0;
void CustomHandler(int) { customCalls = customCalls + 1; }

class SignalFlushTest : public ::testing::Test {
protected:
    // Handlers and the stop flag last beyond one test in the same process, so both are put back
    // for the next one.
    void TearDown() override {
        SignalFlush::Uninstall();
        SignalFlush::Reset();
    }
};

TEST_F(SignalFlushTest, EitherSignalRequestsAStopAndTheProcessCarriesOn) {
    for (int sig : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(sig);
        SignalFlush::Install();
        EXPECT_FALSE(SignalFlush::Requested());
        std::raise(sig);
        EXPECT_TRUE(SignalFlush::Requested());
        // Without this the flag left by SIGINT would still be up when the round for SIGTERM
        // begins.
        SignalFlush::Reset();
        EXPECT_FALSE(SignalFlush::Requested());
    }
}

TEST_F(SignalFlushTest, ASecondSignalEndsTheProcess) {
    // This style runs the test binary again for the child instead of only forking, so the child
    // starts with fresh signal state.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The second raise needs the flag from the first. If the flag is missing, or the second signal
    // is survived, `_Exit(0)` ends the child normally and the matcher fails.
    EXPECT_EXIT(
        {
            SignalFlush::Install();
            std::raise(SIGINT);
            if (SignalFlush::Requested()) std::raise(SIGINT);
            std::_Exit(0);
        },
        ::testing::KilledBySignal(SIGINT), "");
}

TEST_F(SignalFlushTest, UninstallPutsBackTheEarlierHandler) {
    auto* before = std::signal(SIGTERM, CustomHandler);
    SignalFlush::Install();
    SignalFlush::Uninstall();
    customCalls = 0;
    std::raise(SIGTERM);
    EXPECT_EQ(customCalls, 1);
    EXPECT_FALSE(SignalFlush::Requested());
    // TearDown only undoes what `SignalFlush` did, so the handler set by hand is put back here.
    std::signal(SIGTERM, before);
}
}  // namespace

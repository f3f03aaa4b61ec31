#include "game/blobs/SoftBodySweep.h"

#include <gtest/gtest.h>

// A short run of the seeded field sweep (bench/BlobSweep runs a hundred seeds): frequent
// shrinks and rainbow blobs among the drops and merges, with the bookkeeping of the whole
// field checked after every frame.
class FieldSweep : public ::testing::TestWithParam<int> {};

TEST_P(FieldSweep, EveryInvariantHoldsInEveryFrameThroughShrinksAndRainbowBlobs) {
    SoftBodySweepOptions o;
    o.seed = static_cast<std::uint64_t>(GetParam());
    o.frames = 1200;
    o.drops = 24;
    o.shrinkEvery = 60;
    o.rainbowEvery = 90;
    const SoftBodySweepResult r = SoftBodySweep::Run(o);
    EXPECT_TRUE(r.Passed()) << r.failedFrames << " frames failed, first " << r.firstFailure;
    for (const auto& [kind, frames] : r.failures) ADD_FAILURE() << kind << " in " << frames << " frames";
    // The run did what it is for.
    EXPECT_GT(r.merges, 5);
    EXPECT_EQ(r.shrinks, 20);
    EXPECT_EQ(r.rainbows, 13);
    EXPECT_GT(r.blobs, 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, FieldSweep, ::testing::Values(2, 5, 11));

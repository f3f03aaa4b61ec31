/*
 * Checks which template a LevelProvider gives for a level number, from the first pass through the
 * list up to the largest 32-bit numbers. The fixture builds providers in a test scene from
 * one-letter prefabs, so a run of picks reads as a string and can be compared at once. A second,
 * parameterized fixture replays the order of use over long ranges and checks the age of the picks.
 * Picks must depend on the number and the lists alone, so two providers in one test stand for two
 * launches.
 */
#include "framework/LevelSelector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "framework/LevelProvider.h"
#include "ports/LogCapture.h"
#include "support/TestApp.h"

namespace {

using namespace blob;
using Hypercasual::Core::LevelProvider;
using Hypercasual::Core::SpecialPiece;

class LevelSelectorTest : public ::testing::Test {
protected:
    LevelProvider* MakeProvider(std::vector<const Prefab*> levels, std::vector<SpecialPiece> specials = {}) {
        auto* p = t.scene().CreateNode("provider")->AddComponent<LevelProvider>();
        p->levels = std::move(levels);
        p->specialLevels = std::move(specials);
        p->Initialize();
        return p;
    }
    // Writes the picks for from..to, both ends included, one letter per level, so with from = 1
    // the character at index i belongs to level i + 1. A missing template becomes "?", which keeps
    // the later letters in place.
    std::string Names(LevelProvider* p, int from, int to) {
        std::string out;
        for (int n = from; n <= to; ++n) {
            const Prefab* t = p->Provide(n);
            out += t ? t->name : "?";
        }
        return out;
    }
    test::TestApp t;
    // Prefabs without a builder are enough, as the tests compare just names and addresses.
    Prefab A{"A", nullptr}, B{"B", nullptr}, C{"C", nullptr}, D{"D", nullptr}, S{"S", nullptr}, T{"T", nullptr};
};

TEST_F(LevelSelectorTest, FirstPassFollowsTheListThenTheOldestHalfAndTheSharedGeneratorIsUntouched) {
    Random::SeedShared(77);
    const Random::State before = Random::Shared().GetState();
    // Half of three, rounded down, is one, so level 4 has a single candidate: A, the oldest.
    EXPECT_EQ(Names(MakeProvider({&A, &B, &C}), 1, 4), "ABCA");
    EXPECT_EQ(Random::Shared().GetState(), before);

    // With four templates the draw is among the two chosen longest ago, never the last two.
    LevelProvider* p = MakeProvider({&A, &B, &C, &D});
    const std::string seq = Names(p, 1, 40);
    EXPECT_EQ(seq.substr(0, 4), "ABCD");
    // Index 4 is level 5, the first one drawn after the plain pass through the list.
    for (std::size_t i = 4; i < seq.size(); ++i) {
        EXPECT_NE(seq[i], seq[i - 1]) << "at level " << i + 1;
        EXPECT_NE(seq[i], seq[i - 2]) << "at level " << i + 1;
    }
    EXPECT_EQ(Random::Shared().GetState(), before);
}

TEST_F(LevelSelectorTest, MappingIsTheSameOnEveryLaunchAndInAnyOrderOfAsking) {
    LevelProvider* inOrder = MakeProvider({&A, &B, &C, &D});
    const std::string expected = Names(inOrder, 1, 30);
    LevelProvider* tenFirst = MakeProvider({&A, &B, &C, &D});
    // Asking for 10 first must settle the numbers below it just as counting up does, or the later
    // answers for 3 and for 1 to 30 would differ.
    const Prefab* ten = tenFirst->Provide(10);
    EXPECT_EQ(tenFirst->Provide(3)->name, expected.substr(2, 1));
    EXPECT_EQ(ten->name, expected.substr(9, 1));
    EXPECT_EQ(Names(tenFirst, 1, 30), expected);
}

TEST_F(LevelSelectorTest, SpecialPiecesReplaceTheListWhereTheyApplyAndCompeteWithEachOther) {
    // A period of 0 brings the special once, at 5; a period of 5 brings it back at 10 and 15.
    // After S the list goes on with the template used longest ago, here A.
    EXPECT_EQ(Names(MakeProvider({&A, &B}, {{&S, 5, 0}}), 1, 11), "ABABSABABAB");
    EXPECT_EQ(Names(MakeProvider({&A}, {{&S, 5, 5}}), 1, 15), "AAAASAAAASAAAAS");
    // Two at the same numbers: the never-chosen one first, then the one chosen longer ago.
    LevelProvider* both = MakeProvider({&A}, {{&S, 5, 5}, {&T, 5, 5}});
    std::string specials;
    for (int n = 5; n <= 25; n += 5) specials += both->Provide(n)->name;
    EXPECT_EQ(specials, "STSTS");
}

TEST_F(LevelSelectorTest, AnEditorLevelBecomesEveryLevel) {
    LevelProvider* p = MakeProvider({&A, &B});
    p->AddEditorLevel(&S);
    EXPECT_EQ(Names(p, 1, 4), "SSSS");
}

TEST_F(LevelSelectorTest, NumbersWithoutACandidateAreLoggedAndGiveNothing) {
    test::LogCapture log;
    EXPECT_EQ(MakeProvider({})->Provide(1), nullptr);
    EXPECT_TRUE(log.Contains("no template for level 1")) << log.Text();
    LevelProvider* p = MakeProvider({&A});
    EXPECT_EQ(p->Provide(0), nullptr);
    EXPECT_EQ(p->Provide(-2), nullptr);
    // The refused numbers before it must not spoil a later valid request.
    EXPECT_EQ(p->Provide(2), &A);
}

// Past the numbers chosen one by one, every number still takes one of the half of the
// templates used longest ago, across each seam of the repeated stretch and at the largest
// numbers, and costs one entry whatever its size.
class LevelSelectorBeyondWalkTest : public LevelSelectorTest, public ::testing::WithParamInterface<int> {
protected:
    // Checks the rule over [from, to], with the order of use built up from `from - warmup`.
    void ExpectOldestHalfRule(LevelProvider* p, std::int64_t from, std::int64_t to, std::size_t count) {
        std::vector<const Prefab*> recent;  // most recent last
        const std::int64_t warmup = static_cast<std::int64_t>(count) * 4;
        // The counter has 64 bits because a range may end at the largest 32-bit number, where a
        // 32-bit n would overflow instead of passing `to`. `from - warmup` must be at least 1,
        // since 0 and below give null.
        for (std::int64_t n = from - warmup; n <= to; ++n) {
            const Prefab* picked = p->Provide(static_cast<std::int32_t>(n));
            ASSERT_NE(picked, nullptr) << "level " << n;
            auto it = std::find(recent.begin(), recent.end(), picked);
            if (n >= from && recent.size() == count) {
                // `recent` holds no repeats, so at size `count` it contains the whole set and the
                // pick is found in it. With 5 templates the age must exceed 5 - 2 = 3, which
                // leaves the two oldest; with 3 it must exceed 2, which leaves the oldest alone.
                const auto age = static_cast<std::size_t>(recent.end() - it);  // 1: the last one used
                EXPECT_GT(age, count - count / 2) << "level " << n << " took a recently used template";
            }
            if (it != recent.end()) recent.erase(it);
            recent.push_back(picked);
        }
    }
    std::vector<const Prefab*> Templates(int count) {
        std::vector<const Prefab*> all{&A, &B, &C, &D, &S, &T};
        return {all.begin(), all.begin() + count};
    }
};

TEST_P(LevelSelectorBeyondWalkTest, KeepsTheOldestHalfRuleAtEverySeamAndAtTheLargestNumbers) {
    const auto templates = Templates(GetParam());
    LevelProvider* p = MakeProvider(templates);
    const std::int32_t limit = p->selector->Selector->WalkLimit();
    // Starts 100 numbers before the walk ends and runs on for three tail periods, so it crosses
    // the change from walk to tail and the joins between repeats.
    ExpectOldestHalfRule(p, limit - 100, limit + 3 * Hypercasual::Core::LevelSelector::TAIL_PERIOD + 100,
                         templates.size());
    ExpectOldestHalfRule(p, std::numeric_limits<std::int32_t>::max() - 3000, std::numeric_limits<std::int32_t>::max(),
                         templates.size());
}

TEST_P(LevelSelectorBeyondWalkTest, ALargeNumberCostsOneEntryAndIsTheSameOnEveryLaunch) {
    const auto templates = Templates(GetParam());
    LevelProvider* first = MakeProvider(templates);
    const std::int32_t limit = first->selector->Selector->WalkLimit();
    ASSERT_NE(first->Provide(limit + 50'000), nullptr);
    // One entry for each walked number plus one for the number asked; choosing the numbers in
    // between as well would have added about 50,000.
    ASSERT_EQ(first->map.size(), static_cast<std::size_t>(limit) + 1) << "numbers up to it were chosen one by one";
    const Prefab* largest = first->Provide(std::numeric_limits<std::int32_t>::max());
    ASSERT_NE(largest, nullptr);
    const std::string far = Names(first, 123'456'789, 123'456'900);

    LevelProvider* second = MakeProvider(templates);  // a new launch, asked in another order
    EXPECT_EQ(Names(second, 123'456'789, 123'456'900), far);
    EXPECT_EQ(second->Provide(std::numeric_limits<std::int32_t>::max()), largest);
}

// A single template cannot meet the rule, as its age of 1 is not above 1 - 1 / 2 = 1, and
// Templates has six prefabs to give out.
INSTANTIATE_TEST_SUITE_P(TemplateCounts, LevelSelectorBeyondWalkTest, ::testing::Values(2, 3, 4, 5, 6));

TEST_F(LevelSelectorTest, SpecialPiecesStillApplyPastTheWalk) {
    LevelProvider* p = MakeProvider({&A, &B, &C}, {{&S, 5, 5}, {&T, 5, 5}});
    const std::int32_t far = 2'000'000'000;  // a multiple of 5
    std::string specials;
    for (std::int32_t n = far; n <= far + 20; n += 5) specials += p->Provide(n)->name;
    // Five picks that must alternate; which of the two leads this far out is left open.
    EXPECT_TRUE(specials == "STSTS" || specials == "TSTST") << specials;
    for (std::int32_t n = far + 1; n < far + 5; ++n) EXPECT_NE(p->Provide(n)->name, "S");
}

}  // namespace

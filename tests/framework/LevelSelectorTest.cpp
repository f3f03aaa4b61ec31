#include "framework/LevelSelector.h"

#include <gtest/gtest.h>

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
    std::string Names(LevelProvider* p, int from, int to) {
        std::string out;
        for (int n = from; n <= to; ++n) {
            const Prefab* t = p->Provide(n);
            out += t ? t->name : "?";
        }
        return out;
    }
    test::TestApp t;
    Prefab A{"A", nullptr}, B{"B", nullptr}, C{"C", nullptr}, D{"D", nullptr}, S{"S", nullptr}, T{"T", nullptr};
};

TEST_F(LevelSelectorTest, FirstPassFollowsTheListThenTheOldestHalfAndTheSharedGeneratorIsUntouched) {
    Random::SeedShared(77);
    const Random::State before = Random::Shared().GetState();
    EXPECT_EQ(Names(MakeProvider({&A, &B, &C}), 1, 4), "ABCA");
    EXPECT_EQ(Random::Shared().GetState(), before);

    // With four templates the draw is among the two chosen longest ago, never the last two.
    LevelProvider* p = MakeProvider({&A, &B, &C, &D});
    const std::string seq = Names(p, 1, 40);
    EXPECT_EQ(seq.substr(0, 4), "ABCD");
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
    const Prefab* ten = tenFirst->Provide(10);
    EXPECT_EQ(tenFirst->Provide(3)->name, expected.substr(2, 1));
    EXPECT_EQ(ten->name, expected.substr(9, 1));
    EXPECT_EQ(Names(tenFirst, 1, 30), expected);
}

TEST_F(LevelSelectorTest, SpecialPiecesReplaceTheListWhereTheyApplyAndCompeteWithEachOther) {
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
    EXPECT_EQ(p->Provide(2), &A);
}

}  // namespace

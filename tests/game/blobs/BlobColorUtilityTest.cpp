/*
 * Checks the labels, colours and materials that BlobColorUtility gives for a size step, and how
 * stage, remote switches and chosen skin change them. The stage reader and the remote records are
 * static, so the fixture sets them before creating the component and puts them back afterwards.
 * Most tests fill in a small hand-made palette whose entries can be told apart; the last two go
 * through BlobPalette instead. ChangeSkin comes before the lookups that depend on a dress.
 */
#include "game/blobs/BlobColorUtility.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "game/blobs/BlobPalette.h"
#include "game/services/RemoteConfigLoader.h"
#include "support/TestApp.h"

using namespace blob;

namespace {

class BlobColors : public ::testing::Test {
protected:
    void SetUp() override {
        RemoteConfigLoader::ResetRecords();
        s_stage = 1;
        // The reader looks at s_stage on each call, so a test changes stage by assigning the
        // variable, without creating the component again. The variable is static, which lets the
        // lambda do without a capture.
        BlobColorUtility::SetStageReader([] { return s_stage; });
        colors = t.scene().CreateNode("BlobColorUtility")->AddComponent<BlobColorUtility>();
    }
    void TearDown() override {
        BlobColorUtility::SetStageReader(nullptr);
        RemoteConfigLoader::ResetRecords();
    }
    // Sets the two switches these tests vary and leaves the other records at their defaults.
    static void Switches(bool newLevels, bool shop) {
        AbTestConfig ab;
        ab.NewLevels = newLevels;
        ab.Shop = shop;
        RemoteConfigLoader::SetRecords(ab, AdConditionConfig{}, AbBonusConfig{});
    }
    static MaterialRef Coloured(unsigned rgb) {
        auto m = std::make_shared<Material>("BlobBody");
        m->SetColor("_Color", Color::FromHex(rgb));
        return m;
    }
    // Twelve steps of plain data: colour i is (i / 12, 0, 0), dresses tell themselves apart.
    void FillTwelve() {
        for (int i = 0; i < 12; ++i) {
            colors->colors.push_back(Color{i / 12.0f, 0, 0, 1});
            colors->materials.push_back(Coloured(0x100000u * static_cast<unsigned>(i)));
        }
        // A dress has two groups: the first carries its own colour, the second a material without
        // _Color, for the lookup that has no colour to return. With fewer groups than the twelve
        // colours, it also shows that a dress wraps by its own length.
        auto dress = [](int id, unsigned rgb) {
            BlobVisualGroup g{id, {}};
            g.VisualGroupe.push_back({Color::White(), Coloured(rgb)});
            g.VisualGroupe.push_back({Color::White(), std::make_shared<Material>("BlobBody")});  // no _Color
            return g;
        };
        colors->m_defaultSkin = dress(0, 0x000001);
        colors->m_allSkin = {dress(1875, 0x000002), dress(1876, 0x000003), dress(1877, 0x000004)};
    }

    static inline int s_stage = 1;
    test::TestApp t;
    BlobColorUtility* colors = nullptr;
};

}  // namespace

TEST_F(BlobColors, NumbersDoubleEachStepAndTakeASuffixPer1024FromTheStepAfter2048) {
    struct Row {
        int e;
        const char* text;
        const char* text1;
    };
    // The number is 2^e, and ten steps share a suffix: 12 to 21 run from 4K to 2048K, then 22
    // starts again at 4M. GetText1 halves the number but keeps the suffix, so step 12 gives 2K and
    // not 2048, and step 0 gives 0 because half of 1 is cut off. Step 231 is the last with a
    // suffix; beyond it the text is empty.
    const Row rows[] = {
        {-5, "0", "0"},      {-1, "0", "0"},      {0, "1", "0"},       {1, "2", "1"},
        {10, "1024", "512"}, {11, "2048", "1024"}, {12, "4K", "2K"},   {21, "2048K", "1024K"},
        {22, "4M", "2M"},    {231, "2048Uvg", "1024Uvg"}, {232, "", ""}, {400, "", ""},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(colors->GetText(r.e), r.text) << "step " << r.e;
        EXPECT_EQ(colors->GetText1(r.e), r.text1) << "step " << r.e;
    }
}

TEST_F(BlobColors, TheStageShiftsEveryLookupFromStageSixOrAtOnceUnderNewLevels) {
    FillTwelve();
    colors->ChangeSkin(0);
    for (s_stage = 1; s_stage <= 5; ++s_stage) {
        EXPECT_EQ(colors->GetText(1), "2");
        EXPECT_EQ(colors->GetAssociatedColor(0).r, 0);
    }
    // Stage 6 moves lookups up by one step, so step 1 reads as step 2, "4", and colour 0 becomes
    // colour 1.
    s_stage = 6;
    EXPECT_EQ(colors->GetText(1), "4");
    EXPECT_EQ(colors->GetText1(1), "2");
    EXPECT_EQ(colors->GetAssociatedColor(0).r, 1 / 12.0f);
    EXPECT_EQ(colors->GetBaseMaterial(0), colors->materials[1]);

    // Under NewLevels the shift is already there at stage 3, where step 1 reads as step 3, "8".
    // Stage 1 still has no shift.
    Switches(true, true);
    s_stage = 3;
    EXPECT_EQ(colors->GetText(1), "8");
    s_stage = 1;
    EXPECT_EQ(colors->GetText(1), "2");
}

TEST_F(BlobColors, ListsWrapAroundTheirLength) {
    FillTwelve();
    colors->ChangeSkin(0);
    EXPECT_EQ(colors->GetAssociatedColor(12).r, colors->GetAssociatedColor(0).r);
    EXPECT_EQ(colors->GetAssociatedColor(13).r, 1 / 12.0f);
    // 25 mod 12 is 1. A dress wraps by its own number of groups instead, so 3 mod 2 gives 1 below.
    EXPECT_EQ(colors->GetBaseMaterial(25), colors->materials[1]);
    EXPECT_EQ(colors->GetMaterial(3), colors->GetMaterial(1));  // a dress of two groups
}

TEST_F(BlobColors, ChangeSkinSetsTheFlagsFromTheIdAndTheDressOnlyWithTheShopOn) {
    FillTwelve();
    int raised = 0;
    bool sawNew = false;
    colors->OnChangeSkin.Add([&] {
        ++raised;
        sawNew = colors->isFurShaderExtend && colors->CurrentBlobVisual()->SkinId == 1877;
    });

    // With the shop off the flags still follow the id and the event is still raised, but the
    // default dress stays on.
    Switches(false, false);
    colors->ChangeSkin(1877);
    EXPECT_TRUE(colors->isFurShaderExtend);
    EXPECT_FALSE(colors->isFaceExtend || colors->isSugarExtend);
    EXPECT_EQ(colors->CurrentBlobVisual(), &colors->m_defaultSkin);
    EXPECT_EQ(raised, 1);

    Switches(false, true);
    colors->ChangeSkin(1876);
    EXPECT_TRUE(colors->isSugarExtend);
    EXPECT_FALSE(colors->isFurShaderExtend);
    EXPECT_EQ(colors->CurrentBlobVisual()->SkinId, 1876);
    colors->ChangeSkin(1877);
    EXPECT_TRUE(sawNew);  // the subscriber sees the new dress and flags together
    EXPECT_EQ(raised, 3);

    // No dress for this id: the flags are cleared, the dress stays, nobody hears of it.
    colors->ChangeSkin(42);
    EXPECT_FALSE(colors->isFaceExtend || colors->isSugarExtend || colors->isFurShaderExtend);
    EXPECT_EQ(colors->CurrentBlobVisual()->SkinId, 1877);
    EXPECT_EQ(raised, 3);
}

TEST_F(BlobColors, TheColourIsTheDressMaterialsOwnOrTransparentBlackWithoutOne) {
    FillTwelve();
    Switches(false, true);
    colors->ChangeSkin(1875);
    EXPECT_TRUE(colors->isFaceExtend);
    const Color own = colors->GetColor(0);
    EXPECT_EQ(own.b, Color::FromHex(0x000002).b);
    const Color none = colors->GetColor(1);
    // Red, green, blue and alpha are summed, so a default of opaque black would fail on its alpha
    // of 1.
    EXPECT_EQ(none.r + none.g + none.b + none.a, 0);
}

TEST_F(BlobColors, TheAuthoredPaletteHasTwelveOrMoreDistinctSaturatedStepsInEveryDress) {
    ASSERT_TRUE(BlobPalette::Load(BlobPalette::DefaultPath(), *colors));
    ASSERT_GE(colors->colors.size(), 12u);
    std::set<std::tuple<float, float, float>> distinct;
    for (const Color& c : colors->colors) {
        const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
        EXPECT_GT(hi, 0.45f) << "too dark to read";
        // The spread between the strongest and weakest channel, relative to the strongest: 0 is
        // grey, 1 a pure hue.
        EXPECT_GT((hi - lo) / hi, 0.5f) << "not saturated";
        distinct.insert({c.r, c.g, c.b});
    }
    EXPECT_EQ(distinct.size(), colors->colors.size());
    EXPECT_EQ(colors->materials.size(), colors->colors.size());
    // The default dress and both ends of the skin list stand for the rest.
    for (const BlobVisualGroup* dress : {&colors->m_defaultSkin, &colors->m_allSkin.front(), &colors->m_allSkin.back()}) {
        ASSERT_GE(dress->VisualGroupe.size(), 12u);
        for (const auto& g : dress->VisualGroupe) EXPECT_TRUE(g.Material && g.Material->HasColor("_Color"));
    }
}

TEST_F(BlobColors, AnUnusablePaletteLeavesOneWhiteStepStanding) {
    // Five hex digits do not make a colour, so loading must report failure. After ChangeSkin a
    // single white step is there, and step 7 wraps onto it. Labels need no palette, so step 3
    // still reads "8".
    EXPECT_FALSE(BlobPalette::LoadText("{\"colors\": [\"#12345\"]}", *colors));
    colors->ChangeSkin(0);
    EXPECT_EQ(colors->colors.size(), 1u);
    EXPECT_TRUE(colors->GetMaterial(7) != nullptr);
    EXPECT_EQ(colors->GetText(3), "8");
}

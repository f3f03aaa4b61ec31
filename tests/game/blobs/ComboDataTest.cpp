/*
 * Checks how the combo table is read from JSON and looked up by chain length: bad input must still
 * yield one usable entry, and long chains stay on the last one.
 */
#include "game/blobs/ComboData.h"

#include <gtest/gtest.h>

TEST(ComboTable, TheShippedTableLoadsAndABrokenOneFallsBackToOnePlainEntry) {
    const ComboData shipped = ComboData::Load(ComboData::DefaultPath());
    ASSERT_GE(shipped.m_Combos.size(), 2u);
    EXPECT_FALSE(shipped.m_Combos[0].m_Wording.empty());
    EXPECT_LT(shipped.m_Combos[0].m_ExtraPoints, shipped.m_Combos.back().m_ExtraPoints);

    // Each text breaks one rule: valid JSON, at least one entry, at least one wording, a hex
    // colour, whole points.
    const char* broken[] = {
        "not json",
        R"({"combos": []})",
        R"({"combos": [{"color": "#FFD23F", "wording": [], "extraPoints": 10}]})",
        R"({"combos": [{"color": "yellow", "wording": ["a"], "extraPoints": 10}]})",
        R"({"combos": [{"color": "#FFD23F", "wording": ["a"], "extraPoints": 2.5}]})",
    };
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        const ComboData d = ComboData::Parse(text, "test");
        ASSERT_EQ(d.m_Combos.size(), 1u) << "a combo never indexes an empty table";
        EXPECT_FALSE(d.m_Combos[0].m_Wording.empty());
    }
    // A file that cannot be opened ends in the same single entry.
    EXPECT_EQ(ComboData::Load("/nonexistent/combos.json").m_Combos.size(), 1u);
}

TEST(ComboTable, LongerChainsUseTheLastEntry) {
    const ComboData d = ComboData::Parse(
        R"({"combos": [{"wording": ["a"], "extraPoints": 1}, {"wording": ["b"], "extraPoints": 2},
                       {"color": "#102030", "wording": ["c"], "extraPoints": 3}]})", "test");
    // A chain of 2 is the first combo, so the index is length - 2, capped at the last entry: 4
    // gives 2, and 7 gives 5, cut to 2.
    EXPECT_EQ(d.ForChain(2).m_ExtraPoints, 1);
    EXPECT_EQ(d.ForChain(4).m_ExtraPoints, 3);
    EXPECT_EQ(d.ForChain(7).m_ExtraPoints, 3);
    EXPECT_EQ(d.ForChain(7).m_Color, blob::Color::FromHex(0x102030));
}

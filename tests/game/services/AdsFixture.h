#pragma once
// A headless app with a recording regional SDK bound and pumped every frame, for the tests
// of the game's advertisement pieces.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "game/services/OriginAdsRect.h"
#include "ports/RegionalAdsSdkPump.h"
#include "ports/headless/HeadlessRegionalAdsSdk.h"
#include "support/TestApp.h"

class AdsScene : public ::testing::Test {
protected:
    explicit AdsScene(blob::RegionalSdkOptions options = {}) : sdk(options), binding(sdk) {
        OriginAdsRect::ResetStatics();
        t.scene().AddSystem(&pump);
    }
    ~AdsScene() override {
        t.scene().RemoveSystem(&pump);
        OriginAdsRect::ResetStatics();
        blob::Time::SetTimeScale(1);
    }
    // The recorded calls named `call`.
    std::vector<nlohmann::json> Calls(const std::string& call) const {
        std::vector<nlohmann::json> out;
        for (const auto& l : sdk.Lines()) {
            auto j = nlohmann::json::parse(l);
            if (j["call"] == call) out.push_back(j);
        }
        return out;
    }

    blob::test::TestApp t;
    blob::HeadlessRegionalAdsSdk sdk;
    blob::RegionalAdsSdkBinding binding;
    blob::RegionalAdsSdkPump pump;
};

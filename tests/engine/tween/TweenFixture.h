#pragma once
// A headless app with 1/60 s frames and helpers to play tweens by frames or seconds.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "support/TestApp.h"

namespace blob::test {

class TweenFixture : public ::testing::Test {
protected:
    TestApp t;
    std::vector<std::string> log;
    float value = 0;

    void Seconds(float s) { t.Frames(static_cast<int>(std::lround(s * 60.0f))); }
    auto Note(std::string what) {
        return [this, what = std::move(what)] { log.push_back(what); };
    }
    // A linear float tween of `value` from its current value to `to`.
    Tween Value(float to, float duration) {
        return Tweens::ToFloat([this] { return value; }, [this](float v) { value = v; }, to, duration)
            .SetEase(Ease::Linear);
    }
};

}  // namespace blob::test

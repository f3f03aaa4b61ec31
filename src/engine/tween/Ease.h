#pragma once
// Easing functions: map the linear progress of a tween (0..1) to the progress of its value.
// Every ease gives 0 at 0 and 1 at 1; Back and Elastic overshoot in between.
namespace blob {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InExpo, OutExpo, InOutExpo,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// `t` is clamped to 0..1.
float EaseValue(Ease ease, float t);

}  // namespace blob

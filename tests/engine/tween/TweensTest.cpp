// The shortcuts: node transforms, rotations, materials, punch and shake, delayed calls.
#include "engine/tween/Tweens.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/render/Material.h"

namespace blob {
namespace {

class TweensTest : public test::TweenFixture {
protected:
    // The base fixture is constructed before this member, so its app and scene can already be used
    // here.
    Node* node = t.scene().CreateNode("node");
};

void ExpectVec(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST_F(TweensTest, WorldAndLocalMovesAndScale) {
    Node* parent = t.scene().CreateNode("parent");
    parent->SetLocalPosition({10, 0, 0});
    // False keeps the local position, so the node jumps to its parent's x of 10 in world space.
    // That is the start the move to 20 is measured from: 15 half way, and at the end a local x of
    // 20 - 10 = 10.
    node->SetParent(parent, false);
    Tweens::Move(node, {20, 4, 0}, 1).SetEase(Ease::Linear);
    Tweens::Scale(node, 3, 1).SetEase(Ease::Linear);
    Seconds(0.5f);
    ExpectVec(node->Position(), {15, 2, 0});
    ExpectVec(node->LocalScale(), {2, 2, 2});
    Seconds(0.5f);
    ExpectVec(node->LocalPosition(), {10, 4, 0});
    // Both tweens write the same local position, but each may change only its own axis. After half
    // a second y is half way at 2 while x still waits out its delay at 10; if either wrote the
    // whole vector, it would undo the other.
    Tweens::LocalMoveY(node, 0, 1).SetEase(Ease::Linear);
    Tweens::LocalMoveX(node, 0, 1).SetEase(Ease::Linear).SetDelay(0.5f);
    Seconds(0.5f);
    ExpectVec(node->LocalPosition(), {10, 2, 0});
    Seconds(1);
    ExpectVec(node->LocalPosition(), {0, 0, 0});
}

TEST_F(TweensTest, EulerRotationTakesTheShortWayUnlessAskedBeyond360) {
    node->SetLocalEulerAngles({0, 0, 350});
    // From 350 to 10 the short way is 20 degrees forwards, so half way is 360, the same as no
    // rotation. Interpolating the plain numbers would pass 180 instead.
    Tweens::LocalRotate(node, {0, 0, 10}, 1).SetEase(Ease::Linear);
    Seconds(0.5f);
    EXPECT_NEAR(std::abs(glm::angle(node->LocalRotation())), 0, 1e-3f);  // through 0, not through 180

    Node* spinner = t.scene().CreateNode("spinner");
    std::vector<float> zs;
    // As an orientation 720 degrees equals the start, so the short way would not turn at all. This
    // mode takes the angle as written and makes both turns.
    Tweens::Rotate(spinner, {0, 0, 720}, 1, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    for (int i = 0; i < 6; ++i) {
        Seconds(1.0f / 6);
        // Angles read back from a quaternion lose whole turns: 240 degrees comes back as -120.
        // That is why the comparison below takes the difference modulo 360.
        zs.push_back(glm::degrees(glm::eulerAngles(spinner->Rotation()).z));
    }
    // Two full turns in six steps of 120 degrees.
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(std::abs(std::remainder(zs[i] - 120.0f * (i + 1), 360.0f)), 0, 1e-2f) << i;

    Node* q = t.scene().CreateNode("q");
    Tweens::LocalRotateQuaternion(q, EulerDegrees(0, 0, 90), 1).SetEase(Ease::Linear);
    Seconds(0.5f);
    EXPECT_NEAR(glm::degrees(glm::angle(q->LocalRotation())), 45, 1e-2f);
}

TEST_F(TweensTest, MaterialColourFadeAndFloatByPropertyName) {
    auto mat = std::make_shared<Material>("Blob");
    mat->SetColor("_Color", Color(1, 0, 0, 1));
    mat->SetFloat("_OutlineWidth", 2);
    Tweens::MaterialColor(mat, Color(0, 0, 1, 1), 1).SetEase(Ease::Linear);
    Tweens::MaterialFloat(mat, "_OutlineWidth", 10, 1).SetEase(Ease::Linear);
    Seconds(0.5f);
    EXPECT_NEAR(mat->MainColor().r, 0.5f, 1e-4f);
    EXPECT_NEAR(mat->MainColor().b, 0.5f, 1e-4f);
    EXPECT_NEAR(mat->GetFloat("_OutlineWidth"), 6, 1e-4f);
    // Lets the colour and the float tween run out, so neither is counted by the kill below.
    Seconds(0.5f);
    Tweens::MaterialFade(mat, 0, 1).SetEase(Ease::Linear);
    Seconds(0.5f);
    EXPECT_NEAR(mat->MainColor().a, 0.5f, 1e-4f);
    EXPECT_EQ(mat->MainColor().b, 1);  // fading leaves the colour alone

    Tween fading = Tweens::MaterialFade(mat, 1, 1);
    // Two tweens are still running on the material: the fade to 0, half done, and the fade to 1
    // just made. Killing by target ends both and returns how many there were.
    EXPECT_EQ(Tweens::Kill(mat), 2);
    Tween orphan = Tweens::MaterialFade(mat, 0, 1);
    // The tween must not count as an owner of the material. Once the last shared pointer is gone
    // it has to end by itself rather than write to a destroyed object.
    mat.reset();  // the last owner lets go
    Seconds(0.25f);
    EXPECT_FALSE(orphan.IsActive());
    EXPECT_FALSE(fading.IsActive());
}

TEST_F(TweensTest, ColourAndAlphaOfAnythingThroughAccessors) {
    Color tint(0, 0, 0, 1);
    auto get = [&] { return tint; };
    auto set = [&](const Color& c) { tint = c; };
    Tweens::ToColor(get, set, Color(1, 1, 1, 1), 1).SetEase(Ease::Linear);
    Seconds(0.5f);
    EXPECT_NEAR(tint.g, 0.5f, 1e-4f);
    Seconds(0.5f);
    // Alpha tweens read the whole colour and write it back with only alpha changed, so red stays
    // at the 1 left by the tween before.
    Tweens::ToAlpha(get, set, 0, 1).SetEase(Ease::Linear);
    Seconds(0.25f);
    EXPECT_NEAR(tint.a, 0.75f, 1e-4f);
    EXPECT_EQ(tint.r, 1);
    Vector2 anchored(0, 0);
    Tweens::ToVector2([&] { return anchored; }, [&](const Vector2& v) { anchored = v; }, Vector2(0, 250), 0.6f)
        .SetEase(Ease::Linear);
    Seconds(0.3f);
    EXPECT_NEAR(anchored.y, 125, 1e-3f);
    float seen = 0;
    // There is no getter here: both ends are given, and the callback receives each value on the
    // way, 15 at half time.
    Tweens::Value(10, 20, 1, [&](float v) { seen = v; }).SetEase(Ease::Linear);
    Seconds(0.5f);
    EXPECT_NEAR(seen, 15, 1e-4f);
}

TEST_F(TweensTest, PunchSwingsBothWaysAndReturnsExactlyToTheStart) {
    node->SetLocalPosition({1, 2, 3});
    node->SetLocalScale(2);
    const Quaternion rot = EulerDegrees(0, 0, 30);
    node->SetLocalRotation(rot);
    // The three punches run side by side, each on its own property. They differ in the last
    // argument, the elasticity: 1 lets the swing go as far behind the start as in front of it, 0.5
    // makes the backswing smaller.
    Tweens::PunchPosition(node, {0, 1, 0}, 1, 3, 1);
    Tweens::PunchScale(node, Vector3(1), 1, 3, 0.5f);
    Tweens::PunchRotation(node, {0, 0, 20}, 1, 3, 1);
    float maxY = -1e9f, minY = 1e9f, minScale = 1e9f, maxScale = -1e9f;
    // One frame short of the full second, so the extremes are gathered while the punches still run
    // and the 60th frame can be checked by itself for the exact return.
    for (int i = 0; i < 59; ++i) {
        t.Frame();
        maxY = std::max(maxY, node->LocalPosition().y);
        minY = std::min(minY, node->LocalPosition().y);
        minScale = std::min(minScale, node->LocalScale().x);
        maxScale = std::max(maxScale, node->LocalScale().x);
    }
    EXPECT_GT(maxY, 2.8f);           // out towards the punch...
    EXPECT_LT(minY, 1.5f);           // ...and back past the start
    EXPECT_GT(maxScale, 2.8f);
    EXPECT_GT(minScale, 1.35f);      // half elasticity: the backswing is smaller
    // Together with the line above this bounds the backswing from both sides: below the resting
    // scale of 2, so there is one, but clearly less than the push outwards, which goes beyond 2.8.
    EXPECT_LT(minScale, 1.85f);
    t.Frame();
    ExpectVec(node->LocalPosition(), {1, 2, 3}, 1e-6f);
    ExpectVec(node->LocalScale(), Vector3(2), 1e-6f);
    EXPECT_NEAR(glm::dot(node->LocalRotation(), rot), 1, 1e-6f);
    // All three tweens have to be gone, not merely back at their start values.
    EXPECT_FALSE(Tweens::IsTweening(node));
}

// Largest distance from the start over a window of frames.
float Amplitude(test::TestApp& t, Node* n, const Vector3& start, int frames) {
    // Measuring advances the app, so each call uses up its frames and successive calls cover
    // successive windows of the same shake.
    float amp = 0;
    for (int i = 0; i < frames; ++i) {
        t.Frame();
        amp = std::max(amp, glm::length(n->LocalPosition() - start));
    }
    return amp;
}

TEST_F(TweensTest, ShakeFadesOutAndEndsAtTheStart) {
    node->SetLocalPosition({5, 5, 0});
    Tweens::ShakePosition(node, 2, Vector3(1, 1, 0), 10, 90, true);
    const float early = Amplitude(t, node, {5, 5, 0}, 30);
    // Called only to pass the middle of the shake; its result is not needed. The windows of 30, 60
    // and 29 frames add up to 119 of the 120 in two seconds, which leaves the last frame for the
    // return to the start.
    Amplitude(t, node, {5, 5, 0}, 60);
    const float late = Amplitude(t, node, {5, 5, 0}, 29);
    EXPECT_GT(early, 0.7f);
    // Strength limits the length of the offset. With 1 on both x and y the diagonal may still not
    // exceed 1, where independent axes could reach about 1.41.
    EXPECT_LE(early, 1.0f + 1e-5f);
    EXPECT_LT(late, early * 0.35f);
    t.Frame();
    ExpectVec(node->LocalPosition(), {5, 5, 0}, 1e-6f);

    // Without fading it keeps its strength to the end.
    Tweens::ShakePosition(node, 1, Vector3(1, 1, 0), 10, 90, false);
    Amplitude(t, node, {5, 5, 0}, 40);
    // Frames 41 to 55 of 60: late in the shake, yet still above 0.9 of the full strength.
    EXPECT_GT(Amplitude(t, node, {5, 5, 0}, 15), 0.9f);
}

TEST_F(TweensTest, ShakeIsRepeatableFromAGivenGenerator) {
    // Each run starts from the same rotation and steps 30 frames, the whole half second, so no
    // shake is left over to disturb the next run. Paths are compared exactly, without a tolerance.
    auto run = [&](Random* random) {
        node->SetLocalEulerAngles({0, 0, 0});
        Tweens::ShakeRotation(node, 0.5f, {0, 0, 15}, 10, 45, true, random);
        std::vector<float> path;
        for (int i = 0; i < 30; ++i) {
            t.Frame();
            path.push_back(node->LocalRotation().z);
        }
        return path;
    };
    Random a(7), b(7);
    EXPECT_EQ(run(&a), run(&b));
    Random::SeedShared(3);
    // Without a generator the shake draws from the shared one, so seeding that with the same
    // number has to repeat the path too.
    const auto first = run(nullptr);
    Random::SeedShared(3);
    EXPECT_EQ(run(nullptr), first);
    EXPECT_NE(run(nullptr), first);  // the shared generator moved on
    // Strength along z only: the rotation stays about z.
    EXPECT_NEAR(node->LocalRotation().x, 0, 1e-6f);
}

// As the header shows: a popup asks for a call in a second and may be closed before it.
struct DelayedPopup : Component {
    // Belongs to the test and outlives the popup, so the count can still be read after the popup
    // is destroyed. It must be set before the delayed call fires.
    std::map<std::string, int>* calls = nullptr;
    int shown = 0;
    void ShowLater(bool ownedByNode) {
        // Captures the bare popup pointer, so nothing in the callback itself guards against a
        // destroyed popup. Only the owner given to DelayedCall ends the call in time.
        auto show = [this] {
            ++shown;  // reads the popup: freed memory if it were gone
            ++(*calls)[GetNode().Name()];
        };
        if (ownedByNode) Tweens::DelayedCall(NodePtr(), 0.5f, show);
        else Tweens::DelayedCall(this, 0.5f, show);
    }
};

TEST_F(TweensTest, DelayedCallDiesWithItsOwner) {
    struct Case {
        const char* name;
        bool ownedByNode;
        // Runs at 0.25 s, half way through the 0.5 s delay, while the call is still pending.
        std::function<void(DelayedPopup*)> before;  // done before the time is up
        int calls;
    };
    const std::vector<Case> cases{
        {"kept", false, [](DelayedPopup*) {}, 1},
        {"popup destroyed", false, [](DelayedPopup* p) { p->GetScene().Destroy(p); }, 0},
        {"its node destroyed", false, [](DelayedPopup* p) { p->GetScene().Destroy(p->NodePtr()); }, 0},
        {"killed by owner", false, [](DelayedPopup* p) { EXPECT_EQ(Tweens::Kill(p), 1); }, 0},
        {"node owner kept", true, [](DelayedPopup*) {}, 1},
        {"node owner destroyed", true, [](DelayedPopup* p) { p->GetScene().Destroy(p->NodePtr()); }, 0},
    };
    std::map<std::string, int> calls;
    std::vector<DelayedPopup*> popups;
    for (const Case& c : cases) {
        // The case name becomes the node name, which is also the key the popup counts under, so
        // the names have to differ.
        auto* p = t.scene().CreateNode(c.name)->AddComponent<DelayedPopup>();
        p->calls = &calls;
        p->ShowLater(c.ownedByNode);
        popups.push_back(p);
    }
    Seconds(0.25f);
    // Cases and popups share their index. Some of these pointers are dead after this loop, so the
    // checks below go by name and never through a popup.
    for (std::size_t i = 0; i < cases.size(); ++i) cases[i].before(popups[i]);
    Seconds(1);
    // Indexing the map gives 0 for a name that was never counted, which is what the cancelled
    // cases expect.
    for (const Case& c : cases) EXPECT_EQ(calls[c.name], c.calls) << c.name;

    bool called = false;
    // With no owner nothing is scheduled: the handle is inactive from the start and the callback
    // never runs. The cast picks the overload that takes a component.
    EXPECT_FALSE(Tweens::DelayedCall(static_cast<Component*>(nullptr), 0.1f, [&] { called = true; }).IsActive());
    Seconds(0.5f);
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace blob

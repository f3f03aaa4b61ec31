/*
 * Builds a small canvas the first time a notice is shown in a scene, then reuses it for later
 * ones. Show finds or creates the toast, and Play restarts its two tweens, which both have the box
 * as their target.
 */
#include "meta/Toast.h"

#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

using namespace blob;

Toast* Toast::Current() { return Scene::HasCurrent() ? Scene::Current().FindObjectOfType<Toast>(true) : nullptr; }

void Toast::Show(std::string_view text) {
    Toast* toast = Current();
    if (!toast) {
        Canvas* canvas = UiFactory::CreateCanvas(Scene::Current(), "ToastCanvas", SORTING_ORDER);
        toast = canvas->GetNode().AddComponent<Toast>();
        Image* bg = UiFactory::CreateImage(canvas->NodePtr(), "Toast", "rounded", Color(0.1f, 0.08f, 0.16f, 0.85f));
        // Touches pass through the notice to whatever lies beneath it.
        bg->SetRaycastTarget(false);
        UiFactory::Rect(bg->NodePtr())->Place({0.5f, 0.5f}, {0, 0}, {720, 130});
        bg->GetNode().AddComponent<CanvasGroup>();
        toast->label = UiFactory::CreateText(bg->NodePtr(), "Label", "", 52);
        UiFactory::Rect(toast->label->NodePtr())->Stretch({20, 10, 20, 10});
        toast->label->SetAlignment(TextAlign::Center);
        toast->label->SetVerticalAlignment(TextVerticalAlign::Middle);
        toast->box = bg->NodePtr();
    }
    toast->Play(text);
}

void Toast::Play(std::string_view text) {
    label->SetText(text);
    // Also drops the previous fade, whose completion would otherwise hide the box in the middle of
    // the new notice.
    Tweens::Kill(box);
    box->SetActive(true);
    box->SetLocalPosition({0, 0, 0});
    auto* group = box->GetComponent<CanvasGroup>();
    group->SetAlpha(1);
    // Real time: a toast also shows while the game is paused.
    Tweens::LocalMoveY(box, 60, SECONDS).SetEase(Ease::OutCubic).SetUpdate(true).SetTarget(box);
    // The fade waits 0.6 × 1.5 = 0.9 s and takes the remaining 0.6 s, so it ends together with the
    // rise. Only then is the box switched off.
    Tweens::ToFloat([group] { return group->Alpha(); }, [group](float a) { group->SetAlpha(a); }, 0.0f, SECONDS * 0.4f)
        .SetTarget(box)
        .SetDelay(SECONDS * 0.6f)
        .SetUpdate(true)
        .OnComplete([this] { box->SetActive(false); });
}

std::string_view Toast::Text() const { return label ? std::string_view(label->GetText()) : std::string_view(); }
bool Toast::IsShowing() const { return box && box->ActiveSelf(); }

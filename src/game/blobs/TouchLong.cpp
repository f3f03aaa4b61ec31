/*
 * Counts quick presses of a button and then asks the native side for a dialog. OnCreate binds
 * OnClick to the button; OnClick keeps the count and raises a flag, which the next Update clears
 * and turns into the call, or into a log line when no call is installed.
 */
#include "game/blobs/TouchLong.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"

using namespace blob;

TouchLong::ActivityCall& TouchLong::activityCall() {
    static ActivityCall call;
    return call;
}

void TouchLong::OnCreate() {
    if (auto* button = GetComponent<Button>()) clickToken = button->onClick.Add([this] { OnClick(); });
    else Log::Warn("TouchLong on '{}' has no button to listen to", GetNode().Name());
}

void TouchLong::OnDestroy() {
    if (auto* button = GetComponent<Button>(); button && clickToken) button->onClick.Remove(clickToken);
}

void TouchLong::OnClick() {
    const double now = Time::UnscaledTimeD();
    if (now - lastClickTime <= 1.0) {
        ++click;
        // The first press leaves click at 0 and the second makes it 1, so the ninth brings it to
        // 8.
        if (click > 7) {
            click = 0;
            isShowDebug = true;
        }
    } else {
        click = 0;
    }
    lastClickTime = now;
}

void TouchLong::Update() {
    if (!isShowDebug) return;
    isShowDebug = false;
    click = 0;
    if (activityCall()) activityCall()(DEBUG_DIALOG_FUNCTION);
    else Log::Info("debug dialog requested ({}); no native side on this platform", DEBUG_DIALOG_FUNCTION);
}

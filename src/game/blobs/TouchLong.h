#pragma once
// A hidden gesture on a button: nine presses, each within a second of the one before,
// ask the native side to open its debug dialog ("screenDebugDialog").
#include <functional>
#include <limits>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

class TouchLong : public blob::Component {
public:
    using ActivityCall = std::function<void(const std::string& functionName)>;
    static constexpr const char* DEBUG_DIALOG_FUNCTION = "screenDebugDialog";

    // How the named function of the Android activity is reached; the platform's bridge
    // installs one. Without it the request is logged.
    static void SetActivityCall(ActivityCall call) { activityCall() = std::move(call); }

    int Click() const { return click; }
    bool IsShowDebug() const { return isShowDebug; }
    // What a press of the button does (also bound to its click).
    void OnClick();

protected:
    void OnCreate() override;
    void Update() override;
    void OnDestroy() override;

private:
    static ActivityCall& activityCall();

    double lastClickTime = std::numeric_limits<double>::lowest();  // real seconds
    int click = 0;
    bool isShowDebug = false;
    blob::EventToken clickToken = 0;
};

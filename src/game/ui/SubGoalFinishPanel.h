#pragma once
// The modal card of a reached sub-goal (type 1) or of a size-up offer (type 2): it pops
// up over the field, pauses the level once grown, offers its buttons after a second
// (with a full-screen advertisement) and a native card below. Get runs the caller's
// callback; close does not; the double button of type 2 plays a rewarded video that sets
// `doubleSize` for the launcher. One per scene: a second one removes its own node.
#include <array>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace blob { class Text; }

class SubGoalFinishPanel : public blob::Component {
public:
    static constexpr const char* DOUBLE_PLACEMENT = "add_energy_mfzs";
    static constexpr float CARD_SCALE = 0.9f;
    static constexpr float GROW_SECONDS = 0.3f;
    static constexpr float BUTTONS_DELAY = 1.0f;
    static constexpr float NATIVE_RATE = 0.7f;

    // --- authored
    std::array<blob::Node*, 2> title{};  // element 0 for type 1, 1 for type 2
    blob::Node* content = nullptr;
    blob::Node* panel = nullptr;  // the card that grows in
    blob::Text* txt_goalScore = nullptr;
    blob::Node* button_Get = nullptr;
    blob::Node* button_DoubleGet = nullptr;
    blob::Node* button_Close = nullptr;

    // --- state
    std::function<void()> callBack;
    int type = 1;
    bool isPushItemOpen = false;
    bool isShow = false;

    static inline SubGoalFinishPanel* Instance = nullptr;
    // Earned by the double reward; the launcher reads and clears it.
    static inline bool doubleSize = false;
    // Raised when the sub-goal lock unlocks; the multiply bonus hides its button on it.
    static blob::Event<>& hideUnlockAdsBtn();

    void DisPlay(const std::string& goalScore, int _type, std::function<void()> _callBack);
    void Hide();
    void Close();
    void DoubleGet();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void Dismiss(bool runCallBack);
    void ShowButtons();
};

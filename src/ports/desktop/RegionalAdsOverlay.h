#pragma once
// What the simulated regional SDK shows, drawn on a canvas of its own above every other:
// the advertisement card ("Advertisement", a 3 s countdown, then its close button; a
// rewarded one can be skipped early), native cards at their pixel rectangles, the
// banner strip, the payment service's exit dialog and the guide highlight. While an
// advertisement card is up the game is paused (time scale 0) and gets its scale back after.
//
// Create it with Create(scene, sdk) after the scene's own canvases; the SDK must outlive
// it. It only reads the SDK each frame and answers it when the player presses a button.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace blob {

class Button;
class Canvas;
class Image;
class Node;
class Scene;
class SimulatedRegionalAdsSdk;
class Text;

class RegionalAdsOverlay : public Component {
public:
    static constexpr int SORTING_ORDER = 1000;
    // A phone banner keeps its shape: 150 px high on a 1080 px wide screen.
    static constexpr float BANNER_WIDTH_PER_HEIGHT = 7.2f;

    static RegionalAdsOverlay* Create(Scene& scene, SimulatedRegionalAdsSdk& sdk);

    // The pressable parts, for tests and the bot.
    Button* CloseButton() const { return closeButton; }
    Button* SkipButton() const { return skipButton; }
    Button* QuitButton() const { return quitButton; }
    Button* StayButton() const { return stayButton; }
    Node* AdCard() const { return adRoot; }
    Node* Banner() const { return bannerRoot; }
    // The card node drawn for native placement i of the SDK's list (shown ones first).
    Node* NativeCardNode(std::size_t i) const { return i < cards.size() ? cards[i] : nullptr; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Build();
    void SyncAd();
    void SyncCards();
    void SyncHighlight();
    void Pause();
    void Resume();
    Node* MakeCard(Node* parent, const std::string& name);
    // Places a node's rectangle at a top-left pixel rectangle of the screen.
    void PlaceAtPixels(Node* node, float x, float y, float w, float h) const;

    SimulatedRegionalAdsSdk* sdk = nullptr;
    Canvas* canvas = nullptr;
    Node* adRoot = nullptr;
    Text* adTitle = nullptr;
    Text* adDetail = nullptr;
    Text* countdown = nullptr;
    Button* closeButton = nullptr;
    Button* skipButton = nullptr;
    int shownSeconds = -1;
    std::string detailText;  // reused: the card's text is set once a second while it shows
    bool paused = false;
    float scaleBeforeAd = 1;
    Node* cardsRoot = nullptr;
    Node* bannerRoot = nullptr;
    Node* exitRoot = nullptr;
    Button* quitButton = nullptr;
    Button* stayButton = nullptr;
    std::vector<Node*> cards;
    std::vector<Text*> cardLabels;
    std::vector<Image*> highlightDims;
};

}  // namespace blob

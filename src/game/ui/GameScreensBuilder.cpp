/*
 * Assembles the game scene's interface and services in one pass under a build scope. The screens
 * come first, because the progress bar and the playing panel they return are then wired to the
 * bar-end nodes and the confetti. Sound and audio nodes stand apart from the canvas, and the input
 * pieces and the sound manager are looked up before they are made.
 */
#include "game/ui/GameScreensBuilder.h"

#include <iterator>

#include "engine/app/App.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "framework/AudioManager.h"
#include "framework/InputPanel.h"
#include "game/blobs/InputManager.h"
#include "game/services/HapticManager.h"
#include "game/services/SoundManager.h"
#include "game/ui/GameScreensLayout.h"
#include "game/ui/LevelProgressPanel.h"
#include "game/ui/PlayingPanel.h"
#include "game/ui/ProgressBarEnd.h"
#include "game/ui/ScreenAnchoredEffect.h"
#include "game/ui/ScreenLook.h"

using namespace blob;

namespace {

constexpr int SCREENS_SORTING_ORDER = 10;  // over any canvas of the field
constexpr float SCREENS_MUSIC_VOLUME = 0.55f;

void BuildSoundManager(Scene& scene) {
    if (SoundManager::Instance()) return;  // kept from an earlier load of the game scene
    Node* node = scene.CreateNode("SoundManager");
    // Order matters: SoundManager takes the first source for effects and the second for music, so
    // swapping these two would put the music volume on the effects.
    node->AddComponent<AudioSource>();  // effects
    node->AddComponent<AudioSource>()->SetVolume(SCREENS_MUSIC_VOLUME);
    auto* sound = node->AddComponent<SoundManager>();
    // SoundManager::OnCreate copies audioData, so the sets have to be filled in before it runs;
    // one assigned later would not reach PlaySound.
    sound->audioData = SoundManager::SynthesisedEffects();
    sound->musicData = SoundManager::SynthesisedMusic();
}

// Two confetti cannons low at the screen's sides, aimed up and inward, for a finished level.
void BuildFinishConfetti(Scene& scene, PlayingPanel* playing) {
    const Color colours[] = {screens::PINK, screens::ORANGE, screens::GREEN, screens::BLUE, screens::PURPLE};
    const struct {
        const char* name;
        float x, tilt;
    } cannons[] = {{"Confetti Left", 0.05f, -9}, {"Confetti Right", 0.95f, 9}};
    // The cannons mirror each other: 0.05 with tilt -9 against 0.95 with tilt 9, so a change to
    // one needs its mirror image on the other.
    for (const auto& c : cannons) {
        Node* node = scene.CreateNode(c.name);
        node->SetLocalEulerAngles({0, 0, c.tilt});
        auto* effect = node->AddComponent<ParticleSystem>();
        ParticleSystem::Settings& s = effect->GetSettings();
        s.confetti = true;
        s.palette.assign(std::begin(colours), std::end(colours));
        s.shape = ParticleSystem::Shape::Cone;
        s.coneAngle = 18;
        s.startLifetime = 2.4f;
        s.startLifetimeRandom = 0.4f;
        s.drag = 1.1f;
        s.burstCount = 70;
        s.fadeOut = true;
        auto* anchor = node->AddComponent<ScreenAnchoredEffect>();
        anchor->screenPoint = {c.x, 0.3f};
        playing->FinishParticles.push_back(effect);
    }
}

// The bar's two ends as world points on the field's plane, for the flying merge points.
void BuildBarEnds(Scene& scene, LevelProgressPanel* bar) {
    // false comes first and fills scoreStart, true fills scoreEnd; the same flag tells
    // ProgressBarEnd which end it stands for.
    for (bool isEnd : {false, true}) {
        Node* node = scene.CreateNode(isEnd ? "Score End" : "Score Start");
        auto* follow = node->AddComponent<ProgressBarEnd>();
        follow->panel = bar;
        follow->isEnd = isEnd;
        (isEnd ? bar->scoreEnd : bar->scoreStart) = node;
    }
}

void BuildAudioManager(Scene& scene) {
    Node* node = scene.CreateNode("AudioManager");
    // Each channel has its own child node; just the music one is set to loop.
    auto* music = scene.CreateNode("Music Channel", node)->AddComponent<AudioSource>();
    music->SetLoop(true);
    auto* sfx = scene.CreateNode("SFX Channel", node)->AddComponent<AudioSource>();
    auto* audio = node->AddComponent<Hypercasual::Core::AudioManager>();
    audio->musicAudioSource = music;
    audio->sfxAudioSource = sfx;
}

}  // namespace

void BuildGameScreens(Scene& scene) {
    Scene::BuildScope build(scene);
    Canvas* canvas = UiFactory::CreateCanvas(scene, "Game Canvas", SCREENS_SORTING_ORDER);
    Node* page = canvas->NodePtr();
    // First child, so every screen draws and takes presses above it.
    if (!scene.FindObjectOfType<Hypercasual::Core::InputPanel>(true))
        scene.CreateNode("InputPanel", page)->AddComponent<Hypercasual::Core::InputPanel>();
    if (!scene.FindObjectOfType<InputManager>(true)) scene.CreateNode("InputManager")->AddComponent<InputManager>();

    // Exists is tested first so that Get is not called without an App; dev is then false and the
    // level stepping buttons stay hidden.
    const bool dev = App::Exists() && App::Get().IsDevBuild();
    // Call order is child order under the page, so the later result screens lie over the bar and
    // the score.
    LevelProgressPanel* bar = screens::BuildLevelProgressPanel(page, dev);
    screens::BuildScorePanel(page);
    PlayingPanel* playing = screens::BuildPlayingPanel(page);
    screens::BuildStartPanel(page);
    screens::BuildWinPanel(page);
    screens::BuildLosePanel(page);
    screens::BuildMidTermProgressionPanel(page);

    BuildBarEnds(scene, bar);
    BuildFinishConfetti(scene, playing);
    BuildSoundManager(scene);
    scene.CreateNode("HapticManager")->AddComponent<HapticManager>();
    BuildAudioManager(scene);
}

// The sound and music switches under the remote Sounds switch, what the sound manager
// plays, and that it stays one per run when the game scene is built again.
#include "game/services/SoundManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundBank.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFactory.h"
#include "game/services/RemoteConfigLoader.h"
#include "game/ui/ToggleHandler.h"
#include "support/TestApp.h"

namespace {

using namespace blob;

// Sets the remote Sounds switch, builds a manager and judges what was heard from the audio
// system's play log. RemoteSounds comes before Make in each test, because the first reads of the
// two switches depend on it.
class SoundManagerTest : public ::testing::Test {
protected:
    test::TestApp t;
    AudioSystem audio;

    SoundManagerTest() { audio.Connect(t.app()); }
    ~SoundManagerTest() override { RemoteConfigLoader::ResetRecords(); }

    // Publishes a full set of records in which only Sounds is chosen; the others keep their
    // defaults.
    void RemoteSounds(bool on) {
        AbTestConfig ab;
        ab.Sounds = on;
        RemoteConfigLoader::SetRecords(ab, {}, {});
    }
    SoundManager* Make() {
        // Both audio sources are added before the manager, and its effects and music are assigned
        // within the build scope, before a frame runs.
        Scene::BuildScope build(t.scene());
        Node* node = t.scene().CreateNode("SoundManager");
        node->AddComponent<AudioSource>();
        node->AddComponent<AudioSource>();
        auto* sound = node->AddComponent<SoundManager>();
        sound->audioData = SoundManager::SynthesisedEffects();
        sound->musicData = SoundManager::SynthesisedMusic();
        return sound;
    }
    // The play log names clips, so membership is decided by name within the shared bank's set.
    static bool InSet(const std::string& clip, const char* set) {
        const auto& clips = SoundBank::Shared().Clips(set);
        return std::any_of(clips.begin(), clips.end(), [&](const AudioClipPtr& c) { return c->Name() == clip; });
    }
    // Counts by set and not by clip, because a type may play a different variant each time.
    int PlaysOf(const char* set) const {
        int n = 0;
        for (const AudioPlayRecord& r : audio.PlayLog().Records()) n += InSet(r.clip, set) ? 1 : 0;
        return n;
    }
};

TEST_F(SoundManagerTest, FirstLaunchWithSoundsOffReadsBothOffStoresNothingAndStaysSilent) {
    RemoteSounds(false);
    SoundManager* sound = Make();
    t.Frames(2);
    EXPECT_FALSE(sound->IsSoundActive());
    EXPECT_FALSE(sound->IsMusicActive());
    // An off that comes from the remote switch must not be written down: a stored 0 would go on
    // winning after the switch is turned on.
    EXPECT_FALSE(t.store().HasKey("IsSoundActive"));
    EXPECT_FALSE(t.store().HasKey("IsMusicActive"));
    EXPECT_FALSE(sound->MusicSource()->IsPlaying());
    sound->PlaySound(SoundClipType::PlopFuse);
    // The total covers music as well as effects, so 0 means that nothing was started at all.
    EXPECT_EQ(audio.PlayLog().Total(), 0);
}

TEST_F(SoundManagerTest, FirstLaunchWithSoundsOnStoresOneOnTheFirstReadAndStartsLoopingMusic) {
    RemoteSounds(true);
    SoundManager* sound = Make();
    t.Frames(2);
    // The fallback value -1 tells a missing key from a stored 0.
    EXPECT_EQ(t.store().GetInt("IsSoundActive", -1), 1);
    EXPECT_EQ(t.store().GetInt("IsMusicActive", -1), 1);
    EXPECT_TRUE(sound->MusicSource()->IsPlaying());
    EXPECT_TRUE(sound->MusicSource()->Loop());
    // The stored 1 now wins over a remote switch that later reads off.
    RemoteConfigLoader::ResetRecords();
    RemoteSounds(false);
    EXPECT_TRUE(sound->IsSoundActive());
}

TEST_F(SoundManagerTest, AStoredChoiceWinsOverTheRemoteSwitch) {
    RemoteSounds(true);
    // Written before the manager is made, so its first read already finds a choice and leaves the
    // remote switch aside.
    t.store().SetInt("IsSoundActive", 0);
    t.store().SetInt("IsMusicActive", 0);
    SoundManager* sound = Make();
    t.Frames(2);
    EXPECT_FALSE(sound->IsSoundActive());
    EXPECT_FALSE(sound->MusicSource()->IsPlaying());
    sound->PlaySound(SoundClipType::Unlock);
    EXPECT_EQ(PlaysOf("Unlock"), 0);
}

TEST_F(SoundManagerTest, EachTypePlaysOneOfItsOwnVariants) {
    RemoteSounds(true);
    SoundManager* sound = Make();
    t.Frames(2);
    const std::pair<SoundClipType, const char*> types[] = {{SoundClipType::PlopFuse, "PlopFuse"},
                                                           {SoundClipType::BlobDrop, "BlobDrop"},
                                                           {SoundClipType::CollectDrops, "CollectDrops"},
                                                           {SoundClipType::Unlock, "Unlock"}};
    // All four types play within one frame. The retrigger limit is kept per type, so none silences
    // the next, and a type that failed to play would leave the previous type's clip as the last
    // record.
    for (const auto& [type, set] : types) {
        sound->PlaySound(type);
        ASSERT_NE(audio.PlayLog().Last(), nullptr);
        EXPECT_TRUE(InSet(audio.PlayLog().Last()->clip, set)) << set << " played " << audio.PlayLog().Last()->clip;
        EXPECT_TRUE(audio.PlayLog().Last()->oneShot);
    }
}

TEST_F(SoundManagerTest, ABurstOfOneTypeStartsOnceOtherTypesStillSound) {
    RemoteSounds(true);
    SoundManager* sound = Make();
    t.Frames(2);
    // Thirty requests fall in the same frame: the first one sounds and the other 29 are dropped.
    for (int i = 0; i < 30; ++i) sound->PlaySound(SoundClipType::CollectDrops);  // one merge's drops landing
    sound->PlaySound(SoundClipType::BlobDrop);
    EXPECT_EQ(PlaysOf("CollectDrops"), 1);
    EXPECT_EQ(PlaysOf("BlobDrop"), 1);
    // The cast rounds down, so one frame is added to get past the limit. A limit of 0.05 s, for
    // example, would give 3 + 1 = 4 frames.
    t.Frames(int(SoundManager::MIN_RETRIGGER_SECONDS * 60) + 1);
    sound->PlaySound(SoundClipType::CollectDrops);
    EXPECT_EQ(PlaysOf("CollectDrops"), 2);
}

TEST_F(SoundManagerTest, SoundToggleOnStoresOneAndPlaysASampleMusicToggleOffStops) {
    RemoteSounds(false);
    SoundManager* sound = Make();
    Node* page = UiFactory::CreateCanvas(t.scene())->NodePtr();
    Toggle* soundToggle = UiFactory::CreateToggle(page, "Sound", false);
    soundToggle->NodePtr()->AddComponent<SoundToggle>();
    // Created on while the remote switch is off, so finding it off after two frames proves that
    // the handler corrected it.
    Toggle* musicToggle = UiFactory::CreateToggle(page, "Music", true);
    musicToggle->NodePtr()->AddComponent<MusicToggle>();
    t.Frames(2);
    EXPECT_FALSE(soundToggle->IsOn()) << "shows the stored (here: remote) state";
    EXPECT_FALSE(musicToggle->IsOn());

    soundToggle->SetIsOn(true);
    // The remote switch is still off, so the stored 1 and the sample below both come from the
    // toggle.
    EXPECT_EQ(t.store().GetInt("IsSoundActive", -1), 1);
    EXPECT_EQ(PlaysOf("CollectDrops"), 1);

    musicToggle->SetIsOn(true);
    // Checked without running a frame: the toggle starts and stops the music at once.
    EXPECT_TRUE(sound->MusicSource()->IsPlaying());
    musicToggle->SetIsOn(false);
    EXPECT_EQ(t.store().GetInt("IsMusicActive", -1), 0);
    EXPECT_FALSE(sound->MusicSource()->IsPlaying());
}

TEST_F(SoundManagerTest, ASecondManagerFromARebuiltSceneGoesAndTheFirstKeepsPlaying) {
    RemoteSounds(true);
    SoundManager* first = Make();
    t.Frames(2);
    // The returned pointer is dropped on purpose, as this second manager is removed; the two
    // frames below let that happen before the managers are counted.
    Make();
    t.Frames(2);
    EXPECT_EQ(SoundManager::Instance(), first);
    std::vector<SoundManager*> all;
    t.scene().FindObjectsOfType<SoundManager>(all, true);
    EXPECT_EQ(all.size(), 1u);
    int musicStarts = 0;
    // Effects are logged as one-shots and only music loops, so counting loops counts music starts.
    // A second start would mean that the rebuilt scene had restarted the track.
    for (const AudioPlayRecord& r : audio.PlayLog().Records()) musicStarts += r.loop ? 1 : 0;
    EXPECT_EQ(musicStarts, 1);
}

}  // namespace

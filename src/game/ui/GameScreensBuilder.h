#pragma once
// Builds the screens of the game scene: a canvas with the input panel behind everything,
// the level progress bar and the score at the top, the start, playing, win, lose and
// mid-term screens, and the sound, vibration and audio services. The scene must also
// hold LevelManager and ScoreManager (the screens find them through their instances).
//
// Call it while building the scene. The start screen is open and waits for the first
// touch; the progress bar is reached with PanelManager::Get<LevelProgressPanel>(): its
// scoreStart and scoreEnd nodes follow the bar's two ends on the field's plane (z = 0),
// for the field manager's flying merge points. A SoundManager left from an earlier load
// of the scene is kept rather than made again.
namespace blob {
class Scene;
}

void BuildGameScreens(blob::Scene& scene);

#pragma once
// The screens' node trees, one builder per panel, each under the game canvas. Each
// returns its panel with every field wired; the open-at-start choice is made here too.
namespace blob {
class Node;
}

class LevelProgressPanel;
class LosePanel;
class MidTermProgressionPanel;
class PlayingPanel;
class ScorePanel;
class StartPanel;
class WinPanel;

namespace screens {

LevelProgressPanel* BuildLevelProgressPanel(blob::Node* canvas, bool devBuild);
ScorePanel* BuildScorePanel(blob::Node* canvas);
StartPanel* BuildStartPanel(blob::Node* canvas);
PlayingPanel* BuildPlayingPanel(blob::Node* canvas);
WinPanel* BuildWinPanel(blob::Node* canvas);
LosePanel* BuildLosePanel(blob::Node* canvas);
MidTermProgressionPanel* BuildMidTermProgressionPanel(blob::Node* canvas);

}  // namespace screens

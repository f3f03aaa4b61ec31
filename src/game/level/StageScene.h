#pragma once
// "stages": the authored stages with the whole level flow and blobs dropped by a simple
// dropper (over a blob of the same size when there is one), drawn as outlines. For looking
// at stages, locks and the gate without the launcher and the screens.
namespace blob { class App; }

void RegisterStageScene(blob::App& app);

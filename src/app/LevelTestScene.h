#pragma once
// "--scene leveltest": the framework's level flow on its own. It loads the remote
// records, builds each level from two small templates, starts level N, wins it with a
// score, completes it and starts the next one, so the publisher SDK's analytics log shows
// the reports of a level started and won.
namespace blob {
class App;
void RegisterLevelTestScene(App& app);
}  // namespace blob

#pragma once
// "--scene gallery": one page that shows what the engine can put on screen and through
// the speakers — every widget, texts in English and Chinese with inline sprites, the
// icons, a panel opening and closing with its notifications, a 3D window (skinned mesh,
// outline, line, particles, fog) and buttons that play each synthesised sound. A touch
// on the page outside the widgets goes to the input panel, and the header reports it.
namespace blob {
class App;
class Scene;
void RegisterGalleryScene(App& app);
void BuildGalleryScene(Scene& scene);
}  // namespace blob

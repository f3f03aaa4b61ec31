/*
 * Projects one end of the progress bar from screen pixels onto a world plane and places its node
 * there.
 */
#include "game/ui/ProgressBarEnd.h"

#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "game/ui/LevelProgressPanel.h"

void ProgressBarEnd::Follow() {
    const blob::Camera* camera = blob::Camera::Main();
    if (!camera || !panel) return;
    const blob::Vector2 pixel = isEnd ? panel->BarEnd() : panel->BarStart();
    blob::Vector3 world;
    // When the projection fails the node keeps its last position.
    if (camera->ScreenToPlane(pixel, planeZ, world)) GetNode().SetPosition(world);
}

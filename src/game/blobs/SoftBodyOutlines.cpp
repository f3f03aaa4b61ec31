/*
 * Shows the tube through an orthographic camera and, on request, traces each blob's particle ring
 * as a closed line. Frame sets up the camera and the wall line and switches the late update on or
 * off; LateUpdate then walks the rings of the manager's blobs and draws them with line renderers
 * that Line creates on demand and keeps for reuse.
 */
#include "game/blobs/SoftBodyOutlines.h"

#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "game/blobs/BlobColorUtility.h"
#include "game/blobs/BlobComputer.h"
#include "game/blobs/BlobManager.h"
#include "game/blobs/BlobParticle.h"
#include "game/blobs/SoftBodyScene.h"

using namespace blob;

void SoftBodyOutlines::Frame(const SoftBodySceneOptions& o) {
    Node* cameraNode = CreateNode("Main Camera");
    cameraNode->SetTag("MainCamera");
    // Far enough back that the merge droplets, which burst toward the viewer, stay in view.
    cameraNode->SetPosition({0, 0.5f * o.tubeHeight, -40});
    auto* camera = cameraNode->AddComponent<Camera>();
    camera->SetOrthographic(true);
    // Half the view's height: a tube of 28 gives 15, and with the camera at mid-height one unit
    // shows above the rim and below the floor.
    camera->SetOrthographicSize(0.5f * o.tubeHeight + 1);
    camera->SetBackgroundColor(Color::FromHex(0x1b1b26));

    const float w = o.tubeHalfWidth, h = o.tubeHeight;
    const Vector3 walls[] = {{-w, h, 0}, {-w, 0, 0}, {w, 0, 0}, {w, h, 0}};
    auto* line = CreateNode("Tube")->AddComponent<LineRenderer>();
    line->SetPositions(walls, std::size(walls));
    line->SetWidth(0.12f);
    line->SetColor(Color::FromHex(0x8a8fa8));
    ringLines = o.ringLines;
    SetLateUpdateEnabled(ringLines);
}

LineRenderer* SoftBodyOutlines::Line(std::size_t i) {
    // Grows the list up to index i; a line serves whichever blob comes i-th in this frame.
    while (lines.size() <= i) {
        auto* line = CreateNode("Blob outline", NodePtr())->AddComponent<LineRenderer>();
        line->SetLoop(true);
        line->SetWidth(0.14f);
        lines.push_back(line);
    }
    lines[i]->GetNode().SetActive(true);
    return lines[i];
}

void SoftBodyOutlines::LateUpdate() {
    const BlobManager* manager = BlobManager::Instance();
    const BlobColorUtility* colors = BlobColorUtility::Instance();
    std::size_t n = 0;
    if (manager) {
        for (const BlobComputer* b : manager->Blobs()) {
            if (b->BlobParticles().empty()) continue;
            points.clear();
            const BlobParticle* first = b->BlobParticles()[0];
            const BlobParticle* p = first;
            // Stops back at the first particle, at a missing link, or one point past the particle
            // count, so a ring that never returns to its start cannot hang the frame.
            do {
                const Vector2 at = p->Position();
                points.emplace_back(at.x, at.y, 0.0f);
                p = p->NextParticle();
            } while (p && p != first && points.size() <= b->BlobParticles().size());
            LineRenderer* line = Line(n++);
            line->SetPositions(points.data(), points.size());
            // Steps count from 1, colours from 0.
            line->SetColor(colors ? colors->GetAssociatedColor(b->Size() - 1) : Color::White());
        }
    }
    // Hides lines left from a frame with more blobs; without a manager n is 0 and they all go
    // dark.
    for (std::size_t i = n; i < lines.size(); ++i) lines[i]->GetNode().SetActive(false);
}

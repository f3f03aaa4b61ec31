#include "framework/DefaultGenerator.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "framework/LevelManager.h"

namespace Hypercasual::Core {

void DefaultGenerator::OnCreate() {
    blob::Scene& scene = GetScene();
    if (!_root) {
        _root = scene.CreateNode("[Root] " + GetNode().Name());
        _root->SetPosition(GetNode().Position());
    }
    root.Reset(_root);
    blob::Node* end = scene.CreateNode("[End Point] " + GetNode().Name());
    end->SetPosition(GetNode().Position());
    _temporaryEndPoint.Reset(end);
}

void DefaultGenerator::OnDestroy() {
    if (blob::Node* end = _temporaryEndPoint.Get()) GetScene().Destroy(end);
}

void DefaultGenerator::Initialize() {
    if (!positioner) positioner = std::make_shared<DefaultPositionerAdapter>();
    Generator::Initialize();
}

blob::Node* DefaultGenerator::Generate(const blob::Prefab* template_) {
    LevelManager* manager = LevelManager::Instance();
    return Generate(template_, manager ? manager->Level() : LevelTracker::DEFAULT_LEVEL);
}

blob::Node* DefaultGenerator::Generate(const blob::Prefab* template_, std::int32_t entityNumber) {
    if (!template_) {
        blob::Log::Error("DefaultGenerator '{}': no template; nothing generated", GetNode().Name());
        return nullptr;
    }
    if (!positioner) Initialize();
    blob::Node* instance = Instantiate(*template_, root.Get());
    if (!instance) return nullptr;

    PlacementData data;
    data.generator = this;
    data.instance = instance;
    data.previous = lastInterval ? &*lastInterval : nullptr;
    positioner->Place(data);
    // data.previous points into lastInterval, so it may be overwritten only after Place has
    // returned.
    lastInterval = data.placed;

    entities[entityNumber].emplace_back(instance);
    EnsureCollector()->Collect(instance);
    _endPoint = data.placed.Ending;
    if (blob::Node* end = _temporaryEndPoint.Get()) end->SetPosition(data.placed.EndingPosition());
    return instance;
}

blob::Node* DefaultGenerator::EndPoint() {
    if (!_endPoint) _endPoint = _temporaryEndPoint;
    return _endPoint.Get() ? _endPoint.Get() : NodePtr();
}

void DefaultGenerator::ResetPosition() {
    lastInterval.reset();
    // The last piece's own end anchor stays where it is: only our stand-in moves.
    if (blob::Node* end = _temporaryEndPoint.Get()) end->SetPosition(blob::Vector3(0));
    _endPoint = _temporaryEndPoint;
}

}  // namespace Hypercasual::Core

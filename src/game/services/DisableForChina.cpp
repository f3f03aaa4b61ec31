/*
 * Destroys its own node at creation when the publisher SDK reports a China build.
 */
#include "game/services/DisableForChina.h"

#include "engine/core/Scene.h"
#include "ports/PublisherSdk.h"

void DisableForChina::OnCreate() {
    if (Hypercasual::Core::PublisherSdk::Current().IsChinaBuild()) blob::Destroy(NodePtr());
}

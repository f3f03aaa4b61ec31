/*
 * Keeps enabled lights in RenderRegistry's list, added on enable and removed on disable; Main
 * returns the front entry, or null when the list is empty.
 */
#include "engine/render/Light.h"

#include "engine/core/Node.h"
#include "engine/render/RenderRegistry.h"

namespace blob {

void Light::OnEnable() { RenderRegistry::Add(RenderRegistry::Lights(), this); }
void Light::OnDisable() { RenderRegistry::Remove(RenderRegistry::Lights(), this); }
Vector3 Light::Direction() const { return glm::normalize(GetNode().Forward()); }
Light* Light::Main() { return RenderRegistry::Lights().empty() ? nullptr : RenderRegistry::Lights().front(); }

}  // namespace blob

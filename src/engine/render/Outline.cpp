/*
 * Links itself to the node's Renderer on enable and unlinks on disable or destruction, but only
 * while that renderer still points here.
 */
#include "engine/render/Outline.h"

#include "engine/core/Node.h"
#include "engine/render/Renderer.h"

namespace blob {

Outline::~Outline() {
    if (m_target && m_target->m_outline == this) m_target->m_outline = nullptr;
}

void Outline::OnEnable() {
    m_target = GetComponent<Renderer>();
    if (m_target) m_target->m_outline = this;
}

void Outline::OnDisable() {
    if (m_target && m_target->m_outline == this) m_target->m_outline = nullptr;
    m_target = nullptr;
}

}  // namespace blob

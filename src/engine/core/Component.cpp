/*
 * Changes a component's own flags and then has its scene bring the live state or the dispatch
 * lists into line. Routines are held by the scene, with this component as their owner. Nearly all
 * of it goes through m_node, which starts out null, so the component must belong to a node first.
 */
#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace blob {

Component::~Component() {
    // Token holders share this bool, so they can still read it once the component is gone.
    if (m_alive) *m_alive = false;
}

Scene& Component::GetScene() const { return m_node->GetScene(); }

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    m_node->GetScene().RefreshComponent(this);
}

std::shared_ptr<const bool> Component::LifeToken() {
    // Created on first request; a token first asked for after OnDestroy ran starts out false.
    if (!m_alive) m_alive = std::make_shared<bool>(!m_destroyed);
    return m_alive;
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!m_live) {
        Log::Warn("StartRoutine on '{}': the component is inactive or disabled, so the routine does not start",
                  m_node->Name());
        return {};
    }
    return m_node->GetScene().Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) {
    if (handle.id) m_node->GetScene().Routines().Stop(handle.id);
    handle = {};
}

void Component::StopAllRoutines() { m_node->GetScene().Routines().StopAll(this); }

void Component::SetUpdateEnabled(bool on) {
    m_wantUpdate = on;
    // The base Update clears this flag when called, so switching on sets it again; without an
    // override, the next call clears it once more.
    if (on) m_updateOverridden = true;
    m_node->GetScene().SyncLists(this);
}

void Component::SetFixedUpdateEnabled(bool on) {
    m_wantFixed = on;
    if (on) m_fixedOverridden = true;
    m_node->GetScene().SyncLists(this);
}

void Component::SetLateUpdateEnabled(bool on) {
    m_wantLate = on;
    if (on) m_lateOverridden = true;
    m_node->GetScene().SyncLists(this);
}

}  // namespace blob

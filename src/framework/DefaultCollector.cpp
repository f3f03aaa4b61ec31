/*
 * Holds generated nodes through weak references, so a node destroyed elsewhere reads as null and
 * Prune drops it before the list is counted, viewed or asked for an end. ClearFirst and ClearLast
 * find their node that way and pass it to Clear(instance), which takes the entry out before
 * destroying the node.
 */
#include "framework/DefaultCollector.h"

#include <algorithm>

#include "engine/core/Scene.h"

namespace Hypercasual::Core {

void DefaultCollector::Prune() {
    collection.erase(std::remove_if(collection.begin(), collection.end(), [](const auto& w) { return !w; }),
                     collection.end());
}

const std::vector<blob::Node*>& DefaultCollector::Collection() {
    Prune();
    m_view.clear();
    for (const auto& w : collection) m_view.push_back(w.Get());
    return m_view;
}

std::size_t DefaultCollector::Count() {
    Prune();
    return collection.size();
}

void DefaultCollector::Collect(blob::Node* instance) {
    if (instance) collection.emplace_back(instance);
}

void DefaultCollector::Clear() {
    Prune();
    // The list is emptied before any node is destroyed, so a call back into the collector during
    // destruction cannot disturb the loop.
    auto doomed = std::move(collection);
    collection.clear();
    // Each reference is checked again, as destroying one node may take others with it.
    for (auto& w : doomed)
        if (blob::Node* n = w.Get()) n->GetScene().Destroy(n);
}

bool DefaultCollector::Clear(blob::Node* instance) {
    auto it = std::find_if(collection.begin(), collection.end(), [&](const auto& w) { return w.Get() == instance; });
    // A null instance would match an entry whose node is already gone, so it is refused
    // explicitly.
    if (!instance || it == collection.end()) return false;
    collection.erase(it);
    instance->GetScene().Destroy(instance);
    return true;
}

void DefaultCollector::ClearFirst() {
    if (blob::Node* n = FirstCollectedEntity()) Clear(n);
}

void DefaultCollector::ClearLast() {
    if (blob::Node* n = LastCollectedEntity()) Clear(n);
}

blob::Node* DefaultCollector::FirstCollectedEntity() {
    Prune();
    return collection.empty() ? nullptr : collection.front().Get();
}

blob::Node* DefaultCollector::LastCollectedEntity() {
    Prune();
    return collection.empty() ? nullptr : collection.back().Get();
}

}  // namespace Hypercasual::Core

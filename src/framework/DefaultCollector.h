/*
 * Implements Collector over weak references, so being listed here does not keep a node alive.
 */
#pragma once
// Keeps instances in a list, oldest first.
#include <vector>

#include "framework/Collector.h"

namespace Hypercasual::Core {

class DefaultCollector : public Collector {
public:
    const std::vector<blob::Node*>& Collection() override;
    std::size_t Count() override;
    void Collect(blob::Node* instance) override;
    void Clear() override;
    bool Clear(blob::Node* instance) override;
    void ClearFirst() override;
    void ClearLast() override;
    blob::Node* FirstCollectedEntity() override;
    blob::Node* LastCollectedEntity() override;

private:
    void Prune();  // drops instances destroyed elsewhere

    std::vector<blob::Weak<blob::Node>> collection;
    // Backs the reference that Collection returns; it is rebuilt on each such call and goes stale
    // in between, so counts and lookups use the list above.
    std::vector<blob::Node*> m_view;
};

}  // namespace Hypercasual::Core

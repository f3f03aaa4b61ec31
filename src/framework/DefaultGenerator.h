#pragma once
// Generates pieces under a root object and keeps an end point where the last one ends.
// Without a configured root it makes "[Root] <name>"; it always makes
// "[End Point] <name>", which stands in once the last piece's own end is gone.
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "framework/DefaultPositionerAdapter.h"
#include "framework/Generator.h"

namespace Hypercasual::Core {

class DefaultGenerator : public Generator {
public:
    blob::Node* _root = nullptr;                                 // configured, or made on creation
    std::shared_ptr<DefaultPositionerAdapter> positioner;        // made on Initialize when not configured

    // Numbered by the current level number.
    blob::Node* Generate(const blob::Prefab* template_) override;
    blob::Node* Generate(const blob::Prefab* template_, std::int32_t entityNumber);
    blob::Node* EndPoint();
    blob::Node* Root() const { return root.Get(); }
    // Forgets the last piece; the next is placed from the generator again.
    void ResetPosition() override;
    void Initialize() override;

protected:
    void OnCreate() override;
    void OnDestroy() override;
    IPositioner* GetPositioner() override { return positioner.get(); }

private:
    blob::Weak<blob::Node> root;
    blob::Weak<blob::Node> _temporaryEndPoint;
    blob::Weak<blob::Node> _endPoint;
    std::optional<DoublePointInterval> lastInterval;
    std::unordered_map<std::int32_t, std::vector<blob::Weak<blob::Node>>> entities{4};
};

}  // namespace Hypercasual::Core

#pragma once
// Provides pieces for endless runs. Its selector numbers the pieces itself (1, 2, ...):
// a never-used candidate is taken first (at random among them), then one of the older
// half. The choices are forgotten and the generator reseeded on Initialize and on every
// level change: from the clock, or with KeepSameLevels from the level number (that of
// the enclosing level instance when the provider sits inside one).
#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Random.h"
#include "framework/PieceWithDistance.h"
#include "framework/Provider.h"
#include "framework/Selector.h"
#include "framework/SpecialPiece.h"

namespace Hypercasual::Core {

class LevelManager;

class DefaultProvider : public Provider {
public:
    class Selector : public Core::Selector {
    public:
        ~Selector() override;
        void Initialize(IProvider* provider) override;
        const blob::Prefab* Select() override;
        // Numbering starts again at 1 (the remembered choices replay).
        void Reset() override { pieceNumber = 1; }
        std::int32_t PieceNumber() const { return pieceNumber; }

    private:
        void Restart();
        void Detach();
        const blob::Prefab* Choose(std::int32_t n);

        DefaultProvider* owner = nullptr;
        std::int32_t pieceNumber = 1;
        blob::Random random;
        std::vector<PieceWithDistance> m_candidates, m_neverUsed;
        blob::Weak<LevelManager> m_levelManager;
        blob::EventToken m_levelChange = 0;
    };

    std::vector<const blob::Prefab*> pieces;
    std::vector<SpecialPiece> specialPieces;
    bool KeepSameLevels = false;
    std::unordered_map<const blob::Prefab*, std::int32_t> occurrency;
    std::map<std::int32_t, const blob::Prefab*> map;
    Selector selector;

protected:
    ISelector* GetSelector() override { return &selector; }
};

}  // namespace Hypercasual::Core

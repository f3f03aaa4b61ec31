#pragma once
// What makes a size step visible: colour, materials and the number shown on a blob or a
// door lock. Every lookup first shifts the step by the stage (effective step e); lists
// are indexed by e modulo their length. Callers pass steps of 0 or more.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Singleton.h"
#include "engine/render/Material.h"
#include "game/blobs/BlobVisualGroup.h"

class BlobColorUtility : public blob::SceneSingleton<BlobColorUtility> {
public:
    static constexpr std::int32_t FACE_SKIN_ID = 1875;
    static constexpr std::int32_t SUGAR_SKIN_ID = 1876;
    static constexpr std::int32_t FUR_SKIN_ID = 1877;

    // --- authored data
    std::vector<blob::Color> colors;
    std::vector<blob::MaterialRef> materials;
    BlobVisualGroup m_defaultSkin;
    std::vector<BlobVisualGroup> m_allSkin;

    bool isFaceExtend = false;
    bool isSugarExtend = false;
    bool isFurShaderExtend = false;
    blob::Event<> OnChangeSkin;

    BlobColorUtility();

    std::vector<blob::Color>& Colors() { return colors; }
    void SetColors(std::vector<blob::Color> c) { colors = std::move(c); }
    const std::vector<blob::MaterialRef>& Materials() const { return materials; }
    const BlobVisualGroup* CurrentBlobVisual() const { return currentBlobVisual; }

    blob::MaterialRef GetBaseMaterial(std::int32_t size) const;
    blob::MaterialRef GetMaterial(std::int32_t size) const;
    blob::Color GetColor(std::int32_t size) const;
    blob::Color GetAssociatedColor(std::int32_t size) const;
    std::string GetText(std::int32_t size) const;   // 2^e with its suffix
    std::string GetText1(std::int32_t size) const;  // 2^(e-1) with the suffix of e
    void ChangeSkin(std::int32_t skinId);

    // e for a size step: the size plus the stage shift.
    std::int32_t EffectiveStep(std::int32_t size) const;
    // The current stage (from 1). The stage controller installs its reader; until then
    // the first stage is assumed.
    using StageReader = std::int32_t (*)();
    static void SetStageReader(StageReader reader) { s_stageReader = reader; }
    static std::int32_t CurrentStage() { return s_stageReader ? s_stageReader() : 1; }

    const std::array<std::string, 23>& Abbreviation() const { return abbreviation; }

private:
    template <class T> static const T* Pick(const std::vector<T>& list, std::int32_t e);
    std::string Label(std::int32_t e, std::int32_t powerDrop) const;

    const BlobVisualGroup* currentBlobVisual = nullptr;
    std::array<std::string, 23> abbreviation;
    static inline StageReader s_stageReader = nullptr;
};

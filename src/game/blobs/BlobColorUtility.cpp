/*
 * Turns a size step into a material, a colour or a short number text. Lookups go through
 * EffectiveStep, and list lookups then wrap through Pick, so a short list repeats. Missing data
 * yields a null material or a clear colour. ChangeSkin has to pick a dress before GetMaterial or
 * GetColor can return anything from it.
 */
#include "game/blobs/BlobColorUtility.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "game/services/RemoteConfigLoader.h"

using namespace blob;

// Entry i stands for ten more doublings than the one before, so the order matters to Label.
BlobColorUtility::BlobColorUtility()
    : abbreviation{"",   "K",  "M",  "B",  "T",   "Qa",  "Qi",  "Sx",  "Sp",  "Oc",  "No", "Dc",
                   "Ud", "Dd", "Td", "Qad", "Qid", "Sxd", "Spd", "Ocd", "Nod", "Vg", "Uvg"} {}

std::int32_t BlobColorUtility::EffectiveStep(std::int32_t size) const {
    const std::int32_t stage = CurrentStage();
    // At stage 7 the shift is 6 with NewLevels and 2 without; without it, stages up to 5 shift
    // nothing.
    const std::int32_t shift = RemoteConfigLoader::AbTestConfig().NewLevels ? stage - 1 : std::max(stage - 5, 0);
    return size + shift;
}

// Returns a pointer into the list itself, or null when it is empty; it holds only until the list
// changes.
template <class T>
const T* BlobColorUtility::Pick(const std::vector<T>& list, std::int32_t e) {
    if (list.empty()) return nullptr;
    const auto n = static_cast<std::int32_t>(list.size());
    // A negative step would give a negative remainder: fold it into the list instead.
    std::int32_t i = e % n;
    // With four entries, -1 becomes 3.
    if (i < 0) i += n;
    return &list[static_cast<std::size_t>(i)];
}

MaterialRef BlobColorUtility::GetBaseMaterial(std::int32_t size) const {
    const MaterialRef* m = Pick(materials, EffectiveStep(size));
    if (!m) Log::Error("BlobColorUtility: no base materials authored");
    return m ? *m : nullptr;
}

MaterialRef BlobColorUtility::GetMaterial(std::int32_t size) const {
    const BlobVisualGroup::Group* g = currentBlobVisual ? Pick(currentBlobVisual->VisualGroupe, EffectiveStep(size)) : nullptr;
    if (!g) {
        Log::Error("BlobColorUtility: no dress in place (ChangeSkin first) or it has no groups");
        return nullptr;
    }
    return g->Material;
}

Color BlobColorUtility::GetColor(std::int32_t size) const {
    const MaterialRef m = GetMaterial(size);
    // A material without this property counts as having no colour.
    if (!m || !m->HasColor("_Color")) return Color::Clear();
    return m->GetColor("_Color");
}

Color BlobColorUtility::GetAssociatedColor(std::int32_t size) const {
    const Color* c = Pick(colors, EffectiveStep(size));
    if (!c) Log::Error("BlobColorUtility: no colours authored");
    return c ? *c : Color::Clear();
}

// The first suffix index i with e <= 10 i + 11 keeps every shown value within 4..2048
// (plain numbers up to 2048); past the table there is no text.
std::string BlobColorUtility::Label(std::int32_t e, std::int32_t powerDrop) const {
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(abbreviation.size()); ++i) {
        // For example, 11 gives 2048, while 12 moves on to the next suffix and gives 4K, or 2K
        // with a powerDrop of 1.
        if (e > 10 * i + 11) continue;
        const float value = std::pow(2.0f, static_cast<float>(e - powerDrop - 10 * i));
        const auto whole = static_cast<std::int32_t>(value);  // truncates toward zero
        return std::to_string(whole) + abbreviation[static_cast<std::size_t>(i)];
    }
    return {};
}

std::string BlobColorUtility::GetText(std::int32_t size) const { return Label(EffectiveStep(size), 0); }
std::string BlobColorUtility::GetText1(std::int32_t size) const { return Label(EffectiveStep(size), 1); }

void BlobColorUtility::ChangeSkin(std::int32_t skinId) {
    isFaceExtend = skinId == FACE_SKIN_ID;
    isSugarExtend = skinId == SUGAR_SKIN_ID;
    isFurShaderExtend = skinId == FUR_SKIN_ID;
    // Without the shop the default dress is worn, whatever id was asked for.
    if (RemoteConfigLoader::AbTestConfig().Shop) {
        auto it = std::find_if(m_allSkin.begin(), m_allSkin.end(), [&](const BlobVisualGroup& g) { return g.SkinId == skinId; });
        if (it == m_allSkin.end()) {
            Log::Warn("BlobColorUtility: no dress for skin {}; keeping the current one", skinId);
            return;
        }
        // Points into m_allSkin, so that list must not be resized or replaced while the dress is
        // in use.
        currentBlobVisual = &*it;
    } else {
        currentBlobVisual = &m_defaultSkin;
    }
    // Raised after the dress is set, so listeners read the new one; choosing the same skin again
    // raises it too.
    OnChangeSkin.Raise();
}

/*
 * Finds the joining points of a piece by child name and measures between them and the root.
 * Construction from a root runs the search at once. The getters read the live nodes on every call,
 * so results follow a piece that has moved since, and the vectors and length inherit their
 * fallbacks.
 */
#include "framework/DoublePointInterval.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace Hypercasual::Core {

namespace {
// "  End " has begin 2 and end 4, so three characters are kept and the result is "end". A name of
// blanks only becomes empty and matches no point.
std::string TrimmedLower(const std::string& s) {
    const auto begin = s.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) return {};
    const auto end = s.find_last_not_of(" \t\r\n");
    std::string out = s.substr(begin, end - begin + 1);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}
}  // namespace

DoublePointInterval::DoublePointInterval(blob::Node* pivot) : Pivot(pivot) { Initialize(); }

void DoublePointInterval::Initialize() {
    blob::Node* pivot = Pivot.Get();
    // A point whose node has gone counts as missing, so a later call searches again.
    if (!pivot || (Beginning && Ending)) return;
    for (std::size_t i = 0; i < pivot->ChildCount(); ++i) {
        blob::Node* child = pivot->GetChild(i);
        const std::string name = TrimmedLower(child->Name());
        if (name == DEFAULT_BEGINNING_POINT_NAME_LOWERCASE || name == DEFAULT_BEGINNING_POINT_NAME_LOWERCASE_ALTERNATIVE)
            Beginning.Reset(child);
        else if (name == DEFAULT_ENDING_POINT_NAME_LOWERCASE || name == DEFAULT_ENDING_POINT_NAME_LOWERCASE_ALTERNATIVE)
            Ending.Reset(child);
    }
    if (!Beginning) Beginning.Reset(pivot);
    if (!Ending) Ending.Reset(pivot);
}

// A point that has gone with its instance reads as the pivot, and a gone pivot as the origin.
blob::Vector3 DoublePointInterval::BeginningPosition() const {
    if (blob::Node* n = Beginning.Get()) return n->Position();
    return Pivot ? Pivot->Position() : blob::Vector3(0);
}

blob::Vector3 DoublePointInterval::EndingPosition() const {
    if (blob::Node* n = Ending.Get()) return n->Position();
    return Pivot ? Pivot->Position() : blob::Vector3(0);
}

// With the root at z 5 and the beginning at z 2 this is 3, so a joint at z 10 needs the root at
// 13.
blob::Vector3 DoublePointInterval::VectorFromBeginningToPivot() const {
    const blob::Vector3 pivot = Pivot ? Pivot->Position() : blob::Vector3(0);
    return pivot - BeginningPosition();
}

blob::Vector3 DoublePointInterval::VectorFromPivotToEnding() const {
    const blob::Vector3 pivot = Pivot ? Pivot->Position() : blob::Vector3(0);
    return EndingPosition() - pivot;
}

float DoublePointInterval::Distance() const { return glm::length(EndingPosition() - BeginningPosition()); }

}  // namespace Hypercasual::Core

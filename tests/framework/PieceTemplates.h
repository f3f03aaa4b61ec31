#pragma once
// Small templates for generation tests: a root at `origin` with a "Beginning" child at its
// top and an "Ending" child `length` below, or no anchors at all.
#include <string>

#include "engine/core/Prefab.h"

namespace blob::test {

inline Prefab Piece(std::string name, float length, Vector3 origin = Vector3(0), bool anchors = true,
                    const char* beginningName = "Beginning", const char* endingName = "Ending") {
    return Prefab{name, [=](Scene& s, Node* parent) {
                      Node* root = s.CreateNode(name, parent);
                      root->SetLocalPosition(origin);
                      if (anchors) {
                          s.CreateNode(beginningName, root)->SetLocalPosition({0, 1, 0});
                          s.CreateNode(endingName, root)->SetLocalPosition({0, 1 - length, 0});
                      }
                      s.CreateNode("body", root);
                      return root;
                  }};
}

inline Vector3 WorldOf(Node* root, const char* child) { return root->Find(child)->Position(); }

}  // namespace blob::test

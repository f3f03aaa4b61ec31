#pragma once
// The drawn parts of the blob templates: the body rig (mesh parent, three models on one
// bone armature, the outline, the label, the fur shell controller), the droplet's model
// and the wall bridge's ribbon. The templates in BlobTemplates.cpp call these, so every
// scene that makes blobs from them shows jelly bodies without further wiring.
namespace blob { class Node; class Scene; }

class BlobRig {
public:
    // Adds the renderer and its rig to a blob node that already has its BlobComputer and
    // label node. Rainbow blobs get the rainbow body and no fur.
    static void AddBody(blob::Scene& scene, blob::Node* blob, blob::Node* label, bool rainbow);
    static void AddDroplet(blob::Scene& scene, blob::Node* drop);
    // The ribbon between the bridge's root (the BlobConnection node) and its end bone.
    static void AddBridge(blob::Scene& scene, blob::Node* bridge, blob::Node* connectionBone);
};

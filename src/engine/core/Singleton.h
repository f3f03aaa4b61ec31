#pragma once
// Single instances of manager components, reached through T::Instance().
//
// SceneSingleton<T> / SimpleSingleton<T>: the first T created registers itself; a later
//   duplicate is neither registered nor destroyed. Instance() with nothing registered
//   searches the scene for the first enabled T and caches it. ResetInstance() clears it.
//   Nothing survives a scene change this way (the instance dies with its scene).
// EmbeddedSingleton<T>: the first owner becomes the instance, moves to the scene root and
//   survives scene loads; a later owner destroys its own node.
// SelfCreatingSingleton<T>: Instance() finds a T or makes one on a new persistent node
//   named after the type.
#include <string>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace blob {

std::string ReadableTypeName(const std::type_info& info);  // "LevelManager", no namespaces

template <class T>
class SceneSingleton : public Component {
public:
    static T* Instance() {
        if (!s_instance && Scene::HasCurrent()) s_instance = Scene::Current().FindObjectOfType<T>();
        return s_instance;
    }
    static bool HasInstance() { return Instance() != nullptr; }
    static void ResetInstance() { s_instance = nullptr; }

protected:
    void EngineCreate() override {
        if (!s_instance) s_instance = static_cast<T*>(this);
    }
    void EngineDestroy() override {
        if (s_instance == static_cast<T*>(this)) s_instance = nullptr;
    }

private:
    static inline T* s_instance = nullptr;
};

// Same behaviour; kept as its own name because the framework's managers use it.
template <class T>
using SimpleSingleton = SceneSingleton<T>;

template <class T>
class EmbeddedSingleton : public Component {
public:
    static T* Instance() { return s_instance; }
    static bool HasInstance() { return s_instance != nullptr; }
    static void ResetInstance() { s_instance = nullptr; }

protected:
    void EngineCreate() override {
        if (s_instance && s_instance != static_cast<T*>(this)) {
            GetScene().Destroy(NodePtr());
            return;
        }
        s_instance = static_cast<T*>(this);
        GetScene().DontDestroyOnLoad(NodePtr());
    }
    void EngineDestroy() override {
        if (s_instance == static_cast<T*>(this)) s_instance = nullptr;
    }

private:
    static inline T* s_instance = nullptr;
};

template <class T>
class SelfCreatingSingleton : public Component {
public:
    static T* Instance() {
        if (!s_created || !s_instance) {
            Scene& scene = Scene::Current();
            s_instance = scene.FindObjectOfType<T>(true);
            if (!s_instance) {
                Node* node = scene.CreateNode(ReadableTypeName(typeid(T)));
                scene.DontDestroyOnLoad(node);
                s_instance = node->AddComponent<T>();
            }
            s_created = true;
        }
        return s_instance;
    }
    static bool HasInstance() { return s_instance != nullptr; }
    static void ResetInstance() {
        s_instance = nullptr;
        s_created = false;
    }

protected:
    void EngineCreate() override {
        if (!s_instance) s_instance = static_cast<T*>(this);
    }
    void EngineDestroy() override {
        if (s_instance == static_cast<T*>(this)) ResetInstance();
    }

private:
    static inline T* s_instance = nullptr;
    static inline bool s_created = false;
};

}  // namespace blob

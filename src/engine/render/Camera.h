#pragma once
// A camera on a node. It looks along the node's forward (+z) with the node's up (+y) up,
// so a camera at z = -10 sees the xy plane with x to the right. Screen points are in
// drawable pixels with the origin at the bottom-left (as pointer events are).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace blob {

class Camera : public Component {
public:
    enum class Projection { Perspective, Orthographic };
    enum class ClearFlags { SolidColor, DepthOnly, Nothing };

    Projection GetProjection() const { return projection; }
    void SetProjection(Projection p) { projection = p; }
    bool Orthographic() const { return projection == Projection::Orthographic; }
    void SetOrthographic(bool on) { projection = on ? Projection::Orthographic : Projection::Perspective; }
    float FieldOfView() const { return fieldOfView; }              // vertical, degrees
    void SetFieldOfView(float degrees) { fieldOfView = degrees; }
    float OrthographicSize() const { return orthographicSize; }    // half the view height, units
    void SetOrthographicSize(float s) { orthographicSize = s; }
    float NearClipPlane() const { return nearClipPlane; }
    void SetNearClipPlane(float v) { nearClipPlane = v; }
    float FarClipPlane() const { return farClipPlane; }
    void SetFarClipPlane(float v) { farClipPlane = v; }
    const Color& BackgroundColor() const { return backgroundColor; }
    void SetBackgroundColor(const Color& c) { backgroundColor = c; }
    ClearFlags GetClearFlags() const { return clearFlags; }
    void SetClearFlags(ClearFlags f) { clearFlags = f; }
    // Cameras draw in increasing depth; later ones draw over earlier ones.
    float Depth() const { return depth; }
    void SetDepth(float d) { depth = d; }
    // Bit n set: nodes on layer n are drawn.
    unsigned CullingMask() const { return cullingMask; }
    void SetCullingMask(unsigned m) { cullingMask = m; }

    // Turns the camera's node about the world up axis, keeping its pitch and roll.
    float Yaw() const;
    void SetYaw(float degrees);

    // Pixel size of the screen the camera draws to (the platform's drawable size).
    Vector2 PixelSize() const;
    float Aspect() const;
    Matrix4 ViewMatrix() const;
    Matrix4 ProjectionMatrix() const;
    Matrix4 ViewProjection() const { return ProjectionMatrix() * ViewMatrix(); }

    // (x, y) in pixels, z = distance in front of the camera along its forward, in units.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // Inverse of WorldToScreenPoint: z is the distance in front of the camera.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    // Where the ray through a screen pixel meets the plane z = planeZ (the play field);
    // false when the ray runs parallel to it.
    bool ScreenToPlane(const Vector2& pixel, float planeZ, Vector3& out) const;

    // The first enabled camera whose node is tagged "MainCamera", else the first enabled one.
    static Camera* Main();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Projection projection = Projection::Perspective;
    float fieldOfView = 60;
    float orthographicSize = 5;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    ClearFlags clearFlags = ClearFlags::SolidColor;
    float depth = 0;
    unsigned cullingMask = ~0u;
};

}  // namespace blob

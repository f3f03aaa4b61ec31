#pragma once
// A simple particle effect: bursts (Emit) or a steady rate of round or confetti particles
// with a start colour, size, speed and life, pulled by gravity, fading and shrinking as
// they age, optionally tinted by gradients over their life and by their speed. Particles live in a fixed-size pool made when the component is created, so a
// running effect allocates nothing. Simulated in Update (game time) with or without a
// renderer; drawn as camera-facing quads in the dynamic batch.
#include <cstdint>
#include <vector>

#include "engine/core/Random.h"
#include "engine/render/Gradient.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace blob {

class ParticleSystem : public Renderer {
public:
    enum class Shape { Sphere, Cone };  // Cone: around the node's up (+y) axis

    struct Settings {
        Color startColor = Color::White();
        // Confetti: each particle takes one of these colours (when not empty), is a flat
        // spinning rectangle and flutters as it falls.
        std::vector<Color> palette;
        bool confetti = false;
        float startSize = 0.2f, startSizeRandom = 0.0f;    // size in units, +- random part
        float startSpeed = 3.0f, startSpeedRandom = 0.0f;
        float startLifetime = 1.0f, startLifetimeRandom = 0.0f;
        Vector3 gravity{0, -9.81f, 0};
        float drag = 0.0f;               // fraction of speed lost per second
        Shape shape = Shape::Sphere;
        float coneAngle = 25.0f;         // degrees from the axis
        float emissionRate = 0.0f;       // particles per second while playing
        bool loop = false;
        float duration = 1.0f;           // seconds of emission per play
        int burstCount = 0;              // emitted at once when Play starts
        bool playOnEnable = false;
        bool fadeOut = true;             // alpha 1 -> 0 over the life
        float endSizeFactor = 1.0f;      // size at the end of life, times the start size
        // Colour multipliers: by age over life (0 born .. 1 gone) and by speed, where
        // colorBySpeedRange.x maps to 0 and .y to 1.
        bool colorOverLifetimeEnabled = false;
        Gradient colorOverLifetime;
        bool colorBySpeedEnabled = false;
        Gradient colorBySpeed;
        Vector2 colorBySpeedRange{0, 1};
        std::size_t maxParticles = 256;  // pool size (see SetSettings)
    };

    ParticleSystem();
    Kind GetKind() const override { return Kind::Dynamic; }
    Settings& GetSettings() { return settings; }
    const Settings& GetSettings() const { return settings; }
    // A new pool size takes effect at creation, or at Play while no particle is alive.
    void SetSettings(const Settings& s) { settings = s; }
    const TextureRef& GetTexture() const { return texture; }
    void SetTexture(TextureRef t) { texture = std::move(t); }

    void Play();   // starts emission (and the burst)
    void Stop();   // stops emitting; live particles finish their life
    void Clear();  // removes every live particle
    void Emit(int count);
    bool IsPlaying() const { return m_playing; }
    bool IsAlive() const { return m_playing || m_count > 0; }
    std::size_t ParticleCount() const { return m_count; }
    // Scales every later burst and rate (render quality); 0..1.
    static void SetDensity(float d) { s_density = d < 0 ? 0 : (d > 1 ? 1 : d); }
    static float Density() { return s_density; }

    // Advances by dt seconds (Update calls it with the frame's game time).
    void Simulate(float dt);
    void BuildGeometry(DynamicGeometry& out, const Camera& camera) const override;
    static const MaterialRef& DefaultMaterial();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void Update() override;

private:
    struct Particle {
        Vector3 position, velocity;
        Color color;
        float size, life, age, angle, spin;
    };
    void Spawn();
    Vector3 Direction();

    Settings settings;
    TextureRef texture;
    std::vector<Particle> m_particles;  // [0, m_count) live
    std::size_t m_count = 0;
    bool m_playing = false;
    float m_playTime = 0, m_rateCarry = 0;
    Random m_random;
    static inline float s_density = 1.0f;
};

}  // namespace blob

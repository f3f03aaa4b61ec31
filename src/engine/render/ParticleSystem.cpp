/*
 * Simulates a pool of particles and draws each as a camera-facing quad. The live ones fill the
 * first m_count slots of m_particles: Play, Emit and Simulate append through Spawn, and a dead one
 * is overwritten by the last. Stop ends emission but lets living particles finish, while Clear
 * drops them at once without ending emission. BuildGeometry only reads this state, deriving size
 * and colour from age over life.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/DynamicGeometry.h"

namespace blob {
namespace {
Color Mul(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
}  // namespace

ParticleSystem::ParticleSystem() : m_random(Random::Shared().NextU32()) { SetSharedMaterial(DefaultMaterial()); }

const MaterialRef& ParticleSystem::DefaultMaterial() {
    static MaterialRef m = [] {
        auto mat = std::make_shared<Material>("Sprite", "Particle Default");
        mat->SetRenderQueue(3100);
        return mat;
    }();
    return m;
}

void ParticleSystem::OnCreate() { m_particles.resize(std::max<std::size_t>(1, settings.maxParticles)); }

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    if (settings.playOnEnable) Play();
}

// Restarts the clock and fires the burst, but keeps particles that are still alive.
void ParticleSystem::Play() {
    // A pool size changed after creation takes effect while no particle is alive.
    if (m_count == 0 && m_particles.size() != std::max<std::size_t>(1, settings.maxParticles))
        m_particles.resize(std::max<std::size_t>(1, settings.maxParticles));
    m_playing = true;
    m_playTime = 0;
    m_rateCarry = 0;
    if (settings.burstCount > 0) Emit(settings.burstCount);
}

void ParticleSystem::Stop() { m_playing = false; }
void ParticleSystem::Clear() { m_count = 0; }

void ParticleSystem::Emit(int count) {
    if (m_particles.empty()) m_particles.resize(std::max<std::size_t>(1, settings.maxParticles));
    // Density scales the request, rounded to nearest with halves going up: 10 at 0.25 gives 3.
    // Whatever the pool cannot hold is dropped.
    const int n = static_cast<int>(std::lround(float(count) * s_density));
    for (int i = 0; i < n && m_count < m_particles.size(); ++i) Spawn();
}

Vector3 ParticleSystem::Direction() {
    if (settings.shape == Shape::Sphere) return m_random.OnUnitSphere();
    const float half = settings.coneAngle * DEG2RAD;
    // Drawing the cosine evenly, not the angle, spreads directions evenly over the cap instead of
    // crowding the axis. For a coneAngle of 60 and a draw of 0.5, cosA is 0.75. The cone opens
    // along the node's local +y.
    const float cosA = LerpF(1.0f, std::cos(half), m_random.Value01());
    const float sinA = std::sqrt(std::max(0.0f, 1 - cosA * cosA));
    const float phi = m_random.Range(0.0f, 2 * PI);
    const Vector3 local(sinA * std::cos(phi), cosA, sinA * std::sin(phi));
    return glm::normalize(GetNode().Rotation() * local);
}

// The caller must have checked that m_count is below the pool size.
void ParticleSystem::Spawn() {
    const Settings& s = settings;
    Particle& p = m_particles[m_count++];
    auto jitter = [&](float base, float spread) { return std::max(0.0f, base + m_random.Range(-spread, spread)); };
    p.position = GetNode().Position();
    p.velocity = Direction() * jitter(s.startSpeed, s.startSpeedRandom);
    p.size = jitter(s.startSize, s.startSizeRandom);
    // Kept above zero because BuildGeometry divides age by life.
    p.life = std::max(1e-3f, jitter(s.startLifetime, s.startLifetimeRandom));
    p.age = 0;
    p.color = s.palette.empty() ? s.startColor : s.palette[std::size_t(m_random.Range(0, int(s.palette.size())))];
    p.angle = m_random.Range(0.0f, 2 * PI);
    p.spin = s.confetti ? m_random.Range(-8.0f, 8.0f) : 0.0f;
}

void ParticleSystem::Update() { Simulate(Time::DeltaTime()); }

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    if (m_playing) {
        m_playTime += dt;
        // The fraction is carried over so low rates still emit: 50 per second at 0.016 s adds 0.8,
        // giving no particle on the first step and one on the second, with 0.6 left.
        m_rateCarry += settings.emissionRate * s_density * dt;
        const int whole = static_cast<int>(m_rateCarry);
        m_rateCarry -= float(whole);
        for (int i = 0; i < whole && m_count < m_particles.size(); ++i) Spawn();
        if (!settings.loop && m_playTime >= settings.duration) m_playing = false;
    }
    // Floored at 0 so that strong drag or a long step stops a particle instead of reversing it:
    // drag 2 at 0.6 s would give -0.2.
    const float keep = std::max(0.0f, 1.0f - settings.drag * dt);
    for (std::size_t i = 0; i < m_count;) {
        Particle& p = m_particles[i];
        p.age += dt;
        if (p.age >= p.life) {
            p = m_particles[--m_count];  // order does not matter; swap the last one in
            // i stays put so the particle moved into this slot is updated too.
            continue;
        }
        p.velocity = (p.velocity + settings.gravity * dt) * keep;
        if (settings.confetti) p.velocity.x += std::sin(p.age * 6.0f + p.angle) * 2.0f * dt;  // flutter
        p.position += p.velocity * dt;
        p.angle += p.spin * dt;
        ++i;
    }
}

void ParticleSystem::BuildGeometry(DynamicGeometry& out, const Camera& camera) const {
    const Node& cam = camera.GetNode();
    const Vector3 right = cam.Right(), up = cam.Up();
    const Material* mat = ActiveMaterial();
    const Color tint = mat ? mat->GetColor("_Color") : Color::White();
    const Texture* tex = settings.confetti ? nullptr : (texture ? texture.get() : Texture::SoftDot().get());
    for (std::size_t i = 0; i < m_count; ++i) {
        const Particle& p = m_particles[i];
        // Simulate removes particles once age reaches life, so t runs from 0 to just below 1.
        const float t = p.age / p.life;
        const float size = p.size * LerpF(1.0f, settings.endSizeFactor, t);
        const float alpha = settings.fadeOut ? 1.0f - t : 1.0f;
        Color c{p.color.r * tint.r, p.color.g * tint.g, p.color.b * tint.b, p.color.a * tint.a * alpha};
        if (settings.colorOverLifetimeEnabled) c = Mul(c, settings.colorOverLifetime.Evaluate(t));
        if (settings.colorBySpeedEnabled) {
            const Vector2 range = settings.colorBySpeedRange;
            c = Mul(c, settings.colorBySpeed.Evaluate(InverseLerp(range.x, range.y, glm::length(p.velocity))));
        }
        if (settings.confetti) {
            // A rectangle twice as long as wide whose width flips as it tumbles.
            const float flip = std::cos(p.age * 9.0f + p.angle);
            const float cs = std::cos(p.angle), sn = std::sin(p.angle);
            // flip passes through zero and turns negative, so the piece narrows to a line and then
            // shows mirrored.
            const Vector3 a = (right * cs + up * sn) * (size * 0.5f * flip);
            const Vector3 b = (up * cs - right * sn) * (size * 0.25f);
            const Vector3 corners[4] = {p.position - a - b, p.position + a - b, p.position + a + b, p.position - a + b};
            out.AddQuad(corners, Vector4(0, 0, 1, 1), c, tex);
        } else {
            out.AddBillboard(p.position, right, up, size, p.angle, c, tex);
        }
    }
}

}  // namespace blob

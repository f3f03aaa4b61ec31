/*
 * Mixes playing clips into one signal and writes it to both stereo channels. Play puts a clip into
 * a voice slot and returns an id; Mix works in blocks, adding up the voices with their own and
 * their bus's gain, then applies the master gain and the limiter. Control calls and Mix meet at
 * one mutex, and the helpers that take no lock expect it to be held. Control calls mostly set gain
 * targets, and the mixing moves the ramps along and ends voices.
 */
#include "engine/audio/AudioMixer.h"

#include <cmath>

#include "engine/core/Log.h"

namespace blob {

namespace {
constexpr int SLOT_BITS = 8;
// An id holds the slot in its low 8 bits and the generation in the 24 above.
constexpr std::uint32_t SLOT_MASK = (1u << SLOT_BITS) - 1;
}  // namespace

AudioMixer::AudioMixer(int sampleRate) : m_sampleRate(sampleRate > 0 ? sampleRate : 48000) {
    // Marked as used from the start, as it is the fallback for sources without a bus of their own.
    m_buses[DEFAULT_BUS].used = true;
}

int AudioMixer::Frames(float seconds) const {
    // At least one frame, even for zero, negative or non-finite times. At 48000 Hz, 0.5 seconds
    // gives 24000.
    if (!std::isfinite(seconds) || seconds <= 0) return 1;
    return std::max(1, int(std::lround(double(seconds) * m_sampleRate)));
}

float AudioMixer::SoftLimit(float x) {
    const float a = std::abs(x);
    if (a <= LIMITER_KNEE) return x;
    // Above the knee the gain bends smoothly towards the ceiling, just below full scale.
    const float room = LIMITER_CEILING - LIMITER_KNEE;
    // Tanh starts with slope 1, so the curve meets the straight part without a kink. An input one
    // `room` above the knee comes out about 0.76 of a room above it, and no input passes the
    // ceiling.
    return std::copysign(LIMITER_KNEE + room * std::tanh((a - LIMITER_KNEE) / room), x);
}

// ---------------------------------------------------------------- buses

int AudioMixer::AcquireBus(float gain, bool muted) {
    std::lock_guard lock(m_mutex);
    for (int i = 1; i < MAX_BUSES; ++i) {
        Bus& b = m_buses[std::size_t(i)];
        if (b.used) continue;
        b = Bus{};
        b.used = true;
        // Jumps instead of ramping, so the bus has its gain from the first frame mixed.
        b.gain.Jump(std::isfinite(gain) ? std::max(0.0f, gain) : 1.0f);
        b.mute.Jump(muted ? 0.0f : 1.0f);
        return i;
    }
    if (!m_busesFullLogged) Log::Warn("audio: all {} buses are taken; further sources share one", MAX_BUSES);
    m_busesFullLogged = true;
    // Callers get a usable bus even when all are taken; ReleaseBus ignores this one, so they may
    // release it like any other.
    return DEFAULT_BUS;
}

void AudioMixer::ReleaseBus(int bus) {
    std::lock_guard lock(m_mutex);
    if (!ValidBus(bus) || bus == DEFAULT_BUS) return;
    for (Voice& v : m_voices)
        if (v.active && v.bus == bus) StopVoice(v, 0);
    m_buses[std::size_t(bus)].used = false;
}

void AudioMixer::SetBusGain(int bus, float gain, float seconds) {
    std::lock_guard lock(m_mutex);
    if (!ValidBus(bus) || !std::isfinite(gain)) return;
    m_buses[std::size_t(bus)].gain.Set(std::max(0.0f, gain), Smooth(seconds));
}

void AudioMixer::SetBusMuted(int bus, bool muted) {
    std::lock_guard lock(m_mutex);
    if (!ValidBus(bus)) return;
    // Mute is a factor apart from the gain, so unmuting returns to whatever gain was set
    // meanwhile.
    m_buses[std::size_t(bus)].mute.Set(muted ? 0.0f : 1.0f, Smooth(0));
}

void AudioMixer::StopBus(int bus, float fadeOut) {
    std::lock_guard lock(m_mutex);
    for (Voice& v : m_voices)
        if (v.active && v.bus == bus) StopVoice(v, fadeOut);
}

// ---------------------------------------------------------------- voices

AudioMixer::Voice* AudioMixer::Find(VoiceId id) {
    const std::uint32_t slot = id & SLOT_MASK;
    if (id == 0 || slot >= MAX_VOICES) return nullptr;
    Voice& v = m_voices[slot];
    // Id 770 is slot 2 with generation 3. Once the slot is reused its generation differs, so an
    // old id finds nothing. The voice found may have ended already, which callers check through
    // `active`.
    return v.generation == (id >> SLOT_BITS) ? &v : nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(VoiceId id) const { return const_cast<AudioMixer*>(this)->Find(id); }

int AudioMixer::ChooseSlot() const {
    int oldestOneShot = -1, oldestLoop = -1;
    for (int i = 0; i < MAX_VOICES; ++i) {
        const Voice& v = m_voices[std::size_t(i)];
        if (!v.active) return i;
        int& best = v.loop ? oldestLoop : oldestOneShot;
        if (best < 0 || v.serial < m_voices[std::size_t(best)].serial) best = i;
    }
    // With no free slot the oldest one-shot gives way; a loop is taken only when every voice is a
    // loop, so music outlasts effects.
    return oldestOneShot >= 0 ? oldestOneShot : oldestLoop;
}

AudioMixer::VoiceId AudioMixer::Play(const PlayParams& p) {
    // 0 is the id of no voice; Find turns it away, so callers can pass it on.
    if (!p.clip || p.clip->FrameCount() == 0) return 0;
    std::lock_guard lock(m_mutex);
    // Done before a slot is chosen, so the new voice is not counted against its own limit.
    if (!p.loop) LimitVoicesOf(p.clip.get());
    const int slot = ChooseSlot();
    Voice& v = m_voices[std::size_t(slot)];
    // Read from the old voice before it is reset. The low bit is forced on, so the generation goes
    // 1, 3, 5 and wraps from 0xffffff to 1; it is never 0, and so no valid id is 0.
    const std::uint32_t generation = ((v.generation + 1) & (0xffffffffu >> SLOT_BITS)) | 1u;
    v = Voice{};
    v.clip = p.clip;  // the previous clip is released here, on the game thread
    v.generation = generation;
    // Clip samples to move per output frame: a 44100 Hz clip in a 48000 Hz mixer steps 0.91875,
    // and twice that at pitch 2. A pitch that is not positive and finite counts as 1.
    v.step = double(p.clip->SampleRate()) / m_sampleRate * (p.pitch > 0 && std::isfinite(p.pitch) ? p.pitch : 1.0f);
    v.bus = ValidBus(p.bus) ? p.bus : DEFAULT_BUS;
    v.loop = p.loop;
    v.active = true;
    v.serial = ++m_serial;
    const float gain = std::isfinite(p.gain) ? std::max(0.0f, p.gain) : 0.0f;
    // A clip that does not start at silence (a music loop) gets the anti-click ramp.
    const bool hardStart = std::abs(p.clip->Samples().front()) > 1e-3f;
    if (p.fadeIn > 0 || hardStart) {
        v.gain.Jump(0);
        v.gain.Set(gain, Smooth(p.fadeIn));
    } else {
        v.gain.Jump(gain);
    }
    return (generation << SLOT_BITS) | std::uint32_t(slot);
}

void AudioMixer::LimitVoicesOf(const AudioClip* clip) {
    int count = 0;
    Voice* oldest = nullptr;
    for (Voice& v : m_voices) {
        // Voices already fading out do not count, so a quick series of plays does not stop the
        // same voice twice.
        if (!v.active || v.stopping || v.loop || v.clip.get() != clip) continue;
        ++count;
        if (!oldest || v.serial < oldest->serial) oldest = &v;
    }
    // `oldest` is set whenever the count is above 0, so the limit has to be at least 1.
    if (count >= MAX_VOICES_PER_CLIP) StopVoice(*oldest, 0);
}

void AudioMixer::StopVoice(Voice& v, float fadeOut) {
    // A second stop is ignored, so a fade under way keeps its length.
    if (!v.active || v.stopping) return;
    // The voice stays active, and keeps its slot, until MixVoice sees the fade finished.
    v.stopping = true;
    v.gain.Set(0, Smooth(fadeOut));
}

void AudioMixer::Stop(VoiceId id, float fadeOut) {
    std::lock_guard lock(m_mutex);
    if (Voice* v = Find(id)) StopVoice(*v, fadeOut);
}

void AudioMixer::SetVoiceGain(VoiceId id, float gain, float seconds) {
    std::lock_guard lock(m_mutex);
    Voice* v = Find(id);
    // A stopping voice takes no new gain, or its fade would never reach zero.
    if (!v || !v->active || v->stopping || !std::isfinite(gain)) return;
    v->gain.Set(std::max(0.0f, gain), Smooth(seconds));
}

bool AudioMixer::IsPlaying(VoiceId id) const {
    std::lock_guard lock(m_mutex);
    const Voice* v = Find(id);
    return v && v->active && !v->stopping;
}

float AudioMixer::PlaybackTime(VoiceId id) const {
    std::lock_guard lock(m_mutex);
    const Voice* v = Find(id);
    if (!v || !v->active || v->stopping) return 0;
    const double len = double(v->clip->FrameCount());
    const double pos = v->loop ? std::fmod(v->pos, len) : std::min(v->pos, len);  // wraps lazily
    // Time within the clip at its own rate, whatever the pitch: position 11025 at 22050 Hz is 0.5
    // seconds.
    return float(pos / v->clip->SampleRate());
}

int AudioMixer::PlayingVoices() const {
    std::lock_guard lock(m_mutex);
    int n = 0;
    for (const Voice& v : m_voices) n += v.active && !v.stopping;
    return n;
}

void AudioMixer::SetMasterGain(float gain, float seconds) {
    std::lock_guard lock(m_mutex);
    if (std::isfinite(gain)) m_master.Set(std::max(0.0f, gain), Smooth(seconds));
}

void AudioMixer::SetMasterMuted(bool muted) {
    std::lock_guard lock(m_mutex);
    m_masterMute.Set(muted ? 0.0f : 1.0f, Smooth(0));
}

// ---------------------------------------------------------------- mixing

float AudioMixer::LastPeak() const {
    std::lock_guard lock(m_mutex);
    return m_lastPeak;
}

std::uint64_t AudioMixer::MixedFrames() const {
    std::lock_guard lock(m_mutex);
    return m_mixedFrames;
}

void AudioMixer::Mix(float* stereo, int frames) {
    std::lock_guard lock(m_mutex);
    // The peak covers one Mix call, over all of its blocks.
    m_lastPeak = 0;
    for (int done = 0; done < frames;) {
        // Large requests are split, as the mono scratch buffer is filled one block at a time.
        const int n = std::min(BLOCK, frames - done);
        MixBlock(stereo + 2 * done, n);
        done += n;
    }
    m_mixedFrames += std::uint64_t(std::max(frames, 0));
}

void AudioMixer::MixBlock(float* stereo, int frames) {
    std::fill(m_block.begin(), m_block.begin() + frames, 0.0f);
    for (Voice& v : m_voices)
        if (v.active) MixVoice(v, frames);
    // Bus ramps move on only after all voices are mixed, since voices on the same bus must read
    // the same stretch of its ramp.
    for (Bus& b : m_buses) {
        b.gain.Advance(frames);
        b.mute.Advance(frames);
    }
    for (int i = 0; i < frames; ++i) {
        // The limiter comes last, so it acts on the sum of all voices after the master gain.
        const float s = SoftLimit(m_block[std::size_t(i)] * m_master.At(i) * m_masterMute.At(i));
        stereo[2 * i] = stereo[2 * i + 1] = s;
        m_lastPeak = std::max(m_lastPeak, std::abs(s));
    }
    m_master.Advance(frames);
    m_masterMute.Advance(frames);
}

void AudioMixer::MixVoice(Voice& v, int frames) {
    const std::vector<float>& data = v.clip->Samples();
    const std::size_t len = data.size();
    const double end = double(len);
    const Bus& bus = m_buses[std::size_t(v.bus)];
    for (int i = 0; i < frames; ++i) {
        if (v.pos >= end) {
            if (!v.loop) {
                // The clip pointer stays in the slot, so its memory is not released here on the
                // audio thread but when Play reuses the slot.
                v.active = false;
                break;
            }
            // Keeps the fraction past the end, so a loop stays in time: position 100.5 in a clip
            // of 100 samples goes on at 0.5.
            v.pos = std::fmod(v.pos, end);
        }
        const std::size_t k = std::size_t(v.pos);
        const float frac = float(v.pos - double(k));
        // Looping interpolates across the seam; a one-shot fades into silence.
        const float next = k + 1 < len ? data[k + 1] : (v.loop ? data[0] : 0.0f);
        // Position 2.25 between samples 0.4 and 0.8 gives 0.5.
        const float sample = data[k] + (next - data[k]) * frac;
        m_block[std::size_t(i)] += sample * v.gain.At(i) * bus.gain.At(i) * bus.mute.At(i);
        v.pos += v.step;
    }
    v.gain.Advance(frames);
    // Checked after the ramp has moved on, so a stopped voice ends with the block in which its
    // gain reaches zero.
    if (v.stopping && v.gain.Settled()) v.active = false;
}

}  // namespace blob

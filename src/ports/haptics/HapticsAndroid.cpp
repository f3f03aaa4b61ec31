/*
 * Finds the system vibrator once at construction, then turns each requested pattern into a Java
 * waveform call. Play and Vibrate both go through Perform, which does nothing when the constructor
 * found no vibrator. Pulse lengths, pauses and strengths reach the device; sharpness is not used
 * here.
 */
#ifdef __ANDROID__
#include "ports/haptics/HapticsAndroid.h"

#include <SDL.h>
#include <SDL_system.h>
#include <jni.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace blob {

namespace {

// A JNIEnv belongs to one thread, so it is asked for at each use and not stored.
JNIEnv* Env() { return static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv()); }

// A Java exception must be cleared before the next JNI call; we treat it as "no vibration".
bool Failed(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

// A failed lookup gives 0, which sends Perform down the branch for API levels below 26.
int SdkInt(JNIEnv* env) {
    jclass version = env->FindClass("android/os/Build$VERSION");
    if (Failed(env) || !version) return 0;
    jfieldID field = env->GetStaticFieldID(version, "SDK_INT", "I");
    const int sdk = (!Failed(env) && field) ? env->GetStaticIntField(version, field) : 0;
    env->DeleteLocalRef(version);
    return sdk;
}

// Returns a global reference that the caller must delete, or null when there is no activity, no
// service or no vibrator hardware.
jobject FindVibrator(JNIEnv* env) {
    jobject activity = static_cast<jobject>(SDL_AndroidGetActivity());
    if (!activity) return nullptr;
    jobject result = nullptr;
    jclass contextClass = env->GetObjectClass(activity);
    jmethodID getService = env->GetMethodID(contextClass, "getSystemService", "(Ljava/lang/String;)Ljava/lang/Object;");
    jstring name = env->NewStringUTF("vibrator");
    jobject vibrator = (!Failed(env) && getService) ? env->CallObjectMethod(activity, getService, name) : nullptr;
    if (!Failed(env) && vibrator) {
        jclass vibratorClass = env->GetObjectClass(vibrator);
        jmethodID has = env->GetMethodID(vibratorClass, "hasVibrator", "()Z");
        // The last Failed catches an exception thrown by hasVibrator itself, whose return value
        // would then mean nothing.
        const bool present = !Failed(env) && has && env->CallBooleanMethod(vibrator, has) && !Failed(env);
        // Local references do not outlive the native call that made them; the global one lets the
        // object be kept in a member.
        if (present) result = env->NewGlobalRef(vibrator);
        env->DeleteLocalRef(vibratorClass);
    }
    if (vibrator) env->DeleteLocalRef(vibrator);
    env->DeleteLocalRef(name);
    env->DeleteLocalRef(contextClass);
    env->DeleteLocalRef(activity);
    return result;
}

}  // namespace

HapticsAndroid::HapticsAndroid() {
    JNIEnv* env = Env();
    if (!env) {
        Log::Warn("haptics: no Java environment; vibrations are off");
        return;
    }
    m_sdk = SdkInt(env);
    m_vibrator = FindVibrator(env);
    if (!m_vibrator) Log::Info("haptics: this device has no vibrator");
}

HapticsAndroid::~HapticsAndroid() {
    if (JNIEnv* env = Env(); env && m_vibrator) env->DeleteGlobalRef(static_cast<jobject>(m_vibrator));
}

void HapticsAndroid::Perform(const HapticPattern& pattern) {
    JNIEnv* env = Env();
    if (!env || !m_vibrator || pattern.count == 0) return;
    auto vibrator = static_cast<jobject>(m_vibrator);
    // Waveform: a leading 0 ms wait, then pulse, pause, pulse, ...
    jlong timings[8];
    // Three pulses need at most 1 + 3 + 2 = 6 entries: the leading wait, the pulses and the pauses
    // between them. Allowing more pulses in a pattern means checking this size again.
    jint amplitudes[8];
    int n = 0;
    timings[n] = 0, amplitudes[n++] = 0;
    for (int i = 0; i < pattern.count; ++i) {
        const HapticPulse& p = pattern.pulses[std::size_t(i)];
        // Strength 0.35 becomes int(89.25) = 89. The lower bound of 1 matters because amplitude 0
        // means off, so a very weak pulse would vanish.
        timings[n] = p.ms, amplitudes[n++] = std::clamp(int(p.strength * 255.0f), 1, 255);
        if (i + 1 < pattern.count && p.pauseAfterMs > 0) timings[n] = p.pauseAfterMs, amplitudes[n++] = 0;
    }
    jlongArray jTimings = env->NewLongArray(n);
    env->SetLongArrayRegion(jTimings, 0, n, timings);
    jclass vibratorClass = env->GetObjectClass(vibrator);
    if (m_sdk >= 26) {
        jintArray jAmplitudes = env->NewIntArray(n);
        env->SetIntArrayRegion(jAmplitudes, 0, n, amplitudes);
        jclass effectClass = env->FindClass("android/os/VibrationEffect");
        jmethodID create = Failed(env) ? nullptr : env->GetStaticMethodID(effectClass, "createWaveform", "([J[II)Landroid/os/VibrationEffect;");
        // The -1 is the repeat index and means play once.
        jobject effect = (!Failed(env) && create) ? env->CallStaticObjectMethod(effectClass, create, jTimings, jAmplitudes, jint(-1)) : nullptr;
        jmethodID vibrate = env->GetMethodID(vibratorClass, "vibrate", "(Landroid/os/VibrationEffect;)V");
        if (!Failed(env) && effect && vibrate) env->CallVoidMethod(vibrator, vibrate, effect);
        // Called only to clear an exception from the calls above, so that none is pending for the
        // JNI calls that follow.
        Failed(env);
        if (effect) env->DeleteLocalRef(effect);
        if (effectClass) env->DeleteLocalRef(effectClass);
        env->DeleteLocalRef(jAmplitudes);
    } else {
        // This older call has no amplitudes and reads the timings as off, on, off, on. The leading
        // 0 ms wait makes the first pulse an on entry, and a pause between pulses keeps the next
        // one on as well.
        jmethodID vibrate = env->GetMethodID(vibratorClass, "vibrate", "([JI)V");
        if (!Failed(env) && vibrate) env->CallVoidMethod(vibrator, vibrate, jTimings, jint(-1));
        Failed(env);
    }
    env->DeleteLocalRef(vibratorClass);
    env->DeleteLocalRef(jTimings);
}

void HapticsAndroid::Play(HapticType type) { Perform(HapticPattern::For(type)); }
void HapticsAndroid::Vibrate() { Perform(HapticPattern::PlainVibration()); }

}  // namespace blob
#endif

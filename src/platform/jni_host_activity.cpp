/*
 * Carries calls between the game and the Java host activity over JNI. Attach must succeed before
 * calls get through: it pins the host class and HashMap with global references and registers the
 * native method that brings messages back. An outgoing call resolves its method ID from the name
 * and argument types, converts the arguments inside a local reference frame, makes the static call
 * and clears any Java exception. Incoming messages take the other path, from the Java thread into
 * the HostMessages queue, and do not touch the JniHostActivity object.
 */
#ifdef __ANDROID__

#include "platform/jni_host_activity.h"

#include <SDL_system.h>

#include <algorithm>
#include <vector>

#include "engine/log.h"
#include "platform/host_messages.h"

namespace decant {

namespace {

// Java calls this on its UI thread: copy the strings and queue them for the main thread, in the
// queue of the running game's platform bridge.
void JNICALL NativeSendMessage(JNIEnv* env, jclass, jstring objectName, jstring method,
                               jstring payload) {
    // Measured before copying: a huge payload is refused without being copied at all.
    auto tooLong = [env](jstring s, size_t limit) {
        // The length is in bytes of JNI's modified UTF-8, the same unit as the limits, not in
        // characters. A string exactly at the limit passes, and a null one is not too long.
        return s && size_t(env->GetStringUTFLength(s)) > limit;
    };
    if (tooLong(objectName, HostMessages::kMaxNameBytes) ||
        tooLong(method, HostMessages::kMaxNameBytes) ||
        tooLong(payload, HostMessages::kMaxPayloadBytes)) {
        HostMessages::CountOversizedFromHostThread();
        return;
    }
    // A null Java string becomes an empty one. The characters are copied into out before the
    // release, after which the pointer is no longer valid.
    auto text = [env](jstring s) {
        if (!s)
            return std::string();
        const char* chars = env->GetStringUTFChars(s, nullptr);
        std::string out = chars ? chars : "";
        if (chars)
            env->ReleaseStringUTFChars(s, chars);
        return out;
    };
    // The result is not needed here: a message refused by a full queue is counted in the inbox and
    // reported at the next delivery.
    HostMessages::PostFromHostThread(text(objectName), text(method), text(payload));
}

// A Java exception left pending would abort the next JNI call: report it and clear it.
bool ClearException(JNIEnv* env, std::string_view what) {
    // True tells the caller that an exception was pending, so the result of the JNI call before it
    // must not be used.
    if (!env->ExceptionCheck())
        return false;
    env->ExceptionDescribe();
    env->ExceptionClear();
    engine::Log::Error("Host activity: Java exception in " + std::string(what));
    return true;
}

// A JNIEnv belongs to one thread, so it is asked for at each use rather than stored.
JNIEnv* Env() {
    return static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
}

// Local references each call's frame must have room for. A string or map argument keeps one until
// the frame is popped.
constexpr int kLocalFrame = 32;

}  // namespace

JniHostActivity::JniHostActivity(std::string className) : m_className(std::move(className)) {
    // FindClass wants slashes: "com.example.sdk.MainActivity" becomes
    // "com/example/sdk/MainActivity".
    std::replace(m_className.begin(), m_className.end(), '.', '/');
}

JniHostActivity::~JniHostActivity() {
    if (JNIEnv* env = Env())
        ReleaseGlobals(env);
}

void JniHostActivity::ReleaseGlobals(JNIEnv* env) {
    if (m_class)
        env->DeleteGlobalRef(m_class);
    if (m_hashMap)
        env->DeleteGlobalRef(m_hashMap);
    // The method IDs were looked up on these classes, so they are forgotten along with them.
    // Clearing the cache also lets a method once recorded as missing be looked up again after the
    // next Attach.
    m_class = m_hashMap = nullptr;
    m_hashMapInit = m_hashMapPut = nullptr;
    m_methods.clear();
}

bool JniHostActivity::Attach() {
    JNIEnv* env = Env();
    if (!env) {
        engine::Log::Error("Host activity: no JNI environment");
        return false;
    }
    // Dropped before the lookup, so a failed Attach leaves m_class null; Method then returns null
    // and calls do nothing.
    ReleaseGlobals(env);
    jclass local = env->FindClass(m_className.c_str());
    if (ClearException(env, "FindClass " + m_className) || !local)
        return false;
    // A local reference does not outlast the native call or frame it was made in; the global one
    // stays valid until ReleaseGlobals.
    m_class = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);

    jclass map = env->FindClass("java/util/HashMap");
    // Failing here does not fail Attach: calls with a map argument are skipped in ToJava, while
    // the others still work.
    if (!ClearException(env, "FindClass java/util/HashMap") && map) {
        m_hashMap = static_cast<jclass>(env->NewGlobalRef(map));
        env->DeleteLocalRef(map);
        m_hashMapInit = env->GetMethodID(m_hashMap, "<init>", "()V");
        m_hashMapPut = env->GetMethodID(m_hashMap, "put",
                                        "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;");
        ClearException(env, "HashMap methods");
    }

    // The host's messages come back through a static native method of its class.
    // Some jni.h versions declare these members char*, others const char*.
    static const JNINativeMethod natives[] = {
        {const_cast<char*>("nativeSendMessage"),
         const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
         reinterpret_cast<void*>(&NativeSendMessage)},
    };
    // Without the Java method RegisterNatives leaves an exception pending, which must be cleared
    // before further JNI calls. Attach still succeeds, since outgoing calls do not depend on it.
    if (env->RegisterNatives(m_class, natives, 1) != JNI_OK) {
        ClearException(env, "RegisterNatives nativeSendMessage");
        engine::Log::Warning("Host activity: " + m_className +
                             " has no nativeSendMessage; host messages will not arrive");
    }
    return true;
}

jmethodID JniHostActivity::Method(JNIEnv* env, std::string_view method, const HostArgs& args,
                                  char result) {
    if (!m_class)
        return nullptr;
    std::string signature = "(";
    for (const auto& arg : args) {
        // The cases follow the order of types in HostArg: string, int, float, map. Reordering the
        // variant means reordering these too.
        switch (arg.index()) {
            case 0:
                signature += "Ljava/lang/String;";
                break;
            case 1:
                signature += "I";
                break;
            case 2:
                signature += "F";
                break;
            default:
                signature += "Ljava/util/HashMap;";
                break;
        }
    }
    signature += ")";
    signature += result;
    // The signature is part of the key, so overloads get separate entries. ShowBanner with two
    // strings and result 'V' gives "ShowBanner(Ljava/lang/String;Ljava/lang/String;)V".
    std::string key = std::string(method) + signature;
    if (auto it = m_methods.find(key); it != m_methods.end())
        return it->second;
    jmethodID id = env->GetStaticMethodID(m_class, std::string(method).c_str(), signature.c_str());
    if (ClearException(env, "GetStaticMethodID " + key) || !id) {
        engine::Log::Error("Host activity: no static method " + key);
        id = nullptr;
    }
    m_methods[key] = id;  // a missing method stays missing: do not look it up every frame
    return id;
}

// Fills out, which needs room for args.size() values. On false the caller must not make the call,
// as some values may be unset. The references made here belong to the caller's local frame.
bool JniHostActivity::ToJava(JNIEnv* env, const HostArgs& args, jvalue* out) {
    for (size_t i = 0; i < args.size(); ++i) {
        const HostArg& arg = args[i];
        if (auto s = std::get_if<std::string>(&arg)) {
            out[i].l = env->NewStringUTF(s->c_str());
        } else if (auto n = std::get_if<int>(&arg)) {
            out[i].i = *n;
        } else if (auto f = std::get_if<float>(&arg)) {
            out[i].f = *f;
        } else if (auto map = std::get_if<HostMap>(&arg)) {
            if (!m_hashMap || !m_hashMapInit || !m_hashMapPut)
                return false;
            jobject hashMap = env->NewObject(m_hashMap, m_hashMapInit);
            for (const auto& [key, value] : *map) {
                jstring jkey = env->NewStringUTF(key.c_str());
                jstring jval = env->NewStringUTF(value.c_str());
                jobject previous = env->CallObjectMethod(hashMap, m_hashMapPut, jkey, jval);
                // Large maps must not exhaust the local frame.
                if (previous)
                    env->DeleteLocalRef(previous);
                env->DeleteLocalRef(jkey);
                env->DeleteLocalRef(jval);
            }
            out[i].l = hashMap;
        }
        // Checked per argument, so an exception from one is cleared before the next argument makes
        // JNI calls.
        if (ClearException(env, "building arguments"))
            return false;
    }
    return true;
}

void JniHostActivity::Call(std::string_view method, const HostArgs& args) {
    JNIEnv* env = Env();
    if (!env)
        return;
    jmethodID id = Method(env, method, args, 'V');
    // The ID is tested first, so an unknown method returns with no frame pushed and nothing to
    // pop.
    if (!id || env->PushLocalFrame(kLocalFrame) != JNI_OK)
        return;
    std::vector<jvalue> values(args.size());
    if (ToJava(env, args, values.data())) {
        env->CallStaticVoidMethodA(m_class, id, values.data());
        ClearException(env, method);
    }
    // Runs whether or not the arguments could be built, to match the push above; it frees the
    // strings and maps made for the call.
    env->PopLocalFrame(nullptr);
}

bool JniHostActivity::CallBool(std::string_view method, const HostArgs& args) {
    JNIEnv* env = Env();
    if (!env)
        return false;
    jmethodID id = Method(env, method, args, 'Z');
    if (!id || env->PushLocalFrame(kLocalFrame) != JNI_OK)
        return false;
    std::vector<jvalue> values(args.size());
    bool answer = false;
    if (ToJava(env, args, values.data())) {
        answer = env->CallStaticBooleanMethodA(m_class, id, values.data()) == JNI_TRUE;
        // After an exception the returned value means nothing, so it is replaced by false.
        if (ClearException(env, method))
            answer = false;
    }
    env->PopLocalFrame(nullptr);
    return answer;
}

}  // namespace decant

#endif  // __ANDROID__

#pragma once

// The Android host: static methods of the host activity class called through JNI. Built only for
// Android; desktop builds use the null or recording host.
#ifdef __ANDROID__

#include <jni.h>

#include <map>
#include <string>

#include "platform/host_activity.h"

namespace decant {

class JniHostActivity : public IHostActivity {
public:
    // `className` dotted, as in the build setting ("com.example.sdk.MainActivity").
    explicit JniHostActivity(std::string className);
    ~JniHostActivity() override;

    // Looks the class up again and keeps a global reference to it, and registers the native
    // method through which the host sends its messages. Main thread only: FindClass does not see
    // the app's classes on threads SDL made. False (logged) when the class is missing.
    bool Attach();

    void Call(std::string_view method, const HostArgs& args = {}) override;
    bool CallBool(std::string_view method, const HostArgs& args = {}) override;

private:
    // Null (logged) when the class or the method is missing; ids are cached per signature.
    jmethodID Method(JNIEnv* env, std::string_view method, const HostArgs& args, char result);
    // Builds the Java arguments in a local frame the caller pops.
    bool ToJava(JNIEnv* env, const HostArgs& args, jvalue* out);
    void ReleaseGlobals(JNIEnv* env);

    std::string m_className;  // slashed, for FindClass
    jclass m_class = nullptr;
    jclass m_hashMap = nullptr;
    jmethodID m_hashMapInit = nullptr;
    jmethodID m_hashMapPut = nullptr;
    std::map<std::string, jmethodID, std::less<>> m_methods;
};

}  // namespace decant

#endif  // __ANDROID__

#pragma once

// Calls from the native library into the Java side of the Android application. The glue is
// built only where a JDK provides jni.h (MX_HAVE_JNI); elsewhere every call does nothing.

#if MX_HAVE_JNI
#include <jni.h>
#endif

namespace eng {

class Jni
{
public:
#if MX_HAVE_JNI
    // Set by JNI_OnLoad when the library is loaded into a JVM, or by the host explicitly.
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();
    // The calling thread's environment, attaching the thread when it is not attached yet;
    // null without a JVM.
    static JNIEnv* getEnv();
    // Calls the static method `method` with signature "()V" of the class named `className`
    // ("org/example/Activity"). False, with any pending Java exception cleared, when the JVM,
    // the class or the method is missing or the method threw.
    static bool callStaticVoidMethod(const char* className, const char* method);
    // Called by JNI_OnLoad with the loading thread's environment, where the application's own
    // classes can be found (natives are registered there).
    static void setOnLoadHook(void (*hook)(JNIEnv* env));
#else
    static bool callStaticVoidMethod(const char*, const char*) { return false; }
#endif
};

} // namespace eng

/*
 * Joins the Java activity and the application object in both directions. The two jni_ functions
 * tell the device layer first and then call the activity's static method, while the native
 * functions hand each lifecycle event to the MxAppDelegate instance. Where JNI is available, a
 * hook set during static initialisation also binds those natives from a table, so they do not
 * depend on lookup by symbol name.
 */
#include "core/MxJniExport.h"

#include "core/MxAppDelegate.h"

#include "engine/platform/Device.h"
#include "engine/platform/Jni.h"

#include <string>

// Written with slashes, the form FindClass expects. The same package and class are spelled out in
// the Java_ function names below, so a move of the activity has to change both. The extern
// declaration in the header gives this constant external linkage; a plain namespace-scope const
// would be local to this file.
const char* const g_HostActivityClass = "org/boardgames/app/AppActivity";

extern "C" void jni_setKeepScreenOn()
{
    eng::Device::setKeepScreenOn(true);
    eng::Jni::callStaticVoidMethod(g_HostActivityClass, "setKeepScreenOn");
}

extern "C" void jni_setKeepScreenOff()
{
    eng::Device::setKeepScreenOn(false);
    eng::Jni::callStaticVoidMethod(g_HostActivityClass, "setKeepScreenOff");
}

#if MX_HAVE_JNI

extern "C" {

JNIEXPORT void JNICALL Java_org_boardgames_app_AppActivity_nativeOnPause(JNIEnv*, jclass)
{
    MxAppDelegate::GetInstance()->ApplicationDidEnterBackground();
}

JNIEXPORT void JNICALL Java_org_boardgames_app_AppActivity_nativeOnResume(JNIEnv*, jclass)
{
    MxAppDelegate::GetInstance()->ApplicationWillEnterForeground();
}

JNIEXPORT jboolean JNICALL Java_org_boardgames_app_AppActivity_nativeSurfaceCreated(JNIEnv*, jclass)
{
    return MxAppDelegate::GetInstance()->ApplicationSurfaceCreated() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_org_boardgames_app_AppActivity_nativeSurfaceChanged(JNIEnv*, jclass, jint width,
                                                                                 jint height)
{
    MxAppDelegate::GetInstance()->ApplicationSurfaceChanged(width, height);
}

JNIEXPORT void JNICALL Java_org_boardgames_app_AppActivity_nativeSurfaceDestroyed(JNIEnv*, jclass)
{
    MxAppDelegate::GetInstance()->ApplicationSurfaceDestroyed();
}

JNIEXPORT void JNICALL Java_org_boardgames_app_AppActivity_nativeOnBackPressed(JNIEnv*, jclass)
{
    MxAppDelegate::GetInstance()->ApplicationBackPressed();
}

JNIEXPORT void JNICALL Java_org_boardgames_app_AppActivity_nativeOnLowMemory(JNIEnv*, jclass)
{
    MxAppDelegate::GetInstance()->ApplicationLowMemory();
}

JNIEXPORT jboolean JNICALL Java_org_boardgames_app_AppActivity_nativeSetWritablePath(JNIEnv* env, jclass,
                                                                                    jstring folder)
{
    if (!folder)
        return JNI_FALSE;
    // Null here means the JVM could not supply the characters. The text is copied before the
    // release because the pointer is invalid afterwards, and each successful get needs its
    // release.
    const char* chars = env->GetStringUTFChars(folder, nullptr);
    if (!chars)
        return JNI_FALSE;
    const std::string path = chars;
    env->ReleaseStringUTFChars(folder, chars);
    return MxAppDelegate::GetInstance()->ApplicationSetWritablePath(path) ? JNI_TRUE : JNI_FALSE;
}

} // extern "C"

namespace {

// Each row pairs a Java method name and signature with its function. The signature has to match
// the Java declaration exactly: "(II)V" takes two ints and returns nothing, "()Z" returns a
// boolean.
const JNINativeMethod g_LifecycleNatives[] = {
    {const_cast<char*>("nativeOnPause"), const_cast<char*>("()V"),
     reinterpret_cast<void*>(Java_org_boardgames_app_AppActivity_nativeOnPause)},
    {const_cast<char*>("nativeOnResume"), const_cast<char*>("()V"),
     reinterpret_cast<void*>(Java_org_boardgames_app_AppActivity_nativeOnResume)},
    {const_cast<char*>("nativeSurfaceCreated"), const_cast<char*>("()Z"),
     reinterpret_cast<void*>(Java_org_boardgames_app_AppActivity_nativeSurfaceCreated)},
    {const_cast<char*>("nativeSurfaceChanged"), const_cast<char*>("(II)V"),
     reinterpret_cast<void*>(Java_org_boardgames_app_AppActivity_nativeSurfaceChanged)},
    {const_cast<char*>("nativeSurfaceDestroyed"), const_cast<char*>("()V"),
     reinterpret_cast<void*>(Java_org_boardgames_app_AppActivity_nativeSurfaceDestroyed)},
    {const_cast<char*>("nativeOnBackPressed"), const_cast<char*>("()V"),
     reinterpret_cast<void*>(Java_org_boardgames_app_AppActivity_nativeOnBackPressed)},
    {const_cast<char*>("nativeOnLowMemory"), const_cast<char*>("()V"),
     reinterpret_cast<void*>(Java_org_boardgames_app_AppActivity_nativeOnLowMemory)},
    {const_cast<char*>("nativeSetWritablePath"), const_cast<char*>("(Ljava/lang/String;)Z"),
     reinterpret_cast<void*>(Java_org_boardgames_app_AppActivity_nativeSetWritablePath)},
};

// An activity without the natives (an older Java side) still loads the library.
void RegisterLifecycleNatives(JNIEnv* env)
{
    // A failed lookup leaves a Java exception pending, and few JNI calls are allowed until it is
    // cleared.
    jclass activity = env->FindClass(g_HostActivityClass);
    if (env->ExceptionCheck() || !activity)
    {
        env->ExceptionClear();
        return;
    }
    // A non-zero result means the binding failed, for example because the class lacks one of the
    // methods. The exception is cleared so that loading can go on.
    if (env->RegisterNatives(activity, g_LifecycleNatives,
                             static_cast<jint>(sizeof g_LifecycleNatives / sizeof g_LifecycleNatives[0])) != 0)
        env->ExceptionClear();
    env->DeleteLocalRef(activity);
}

// The constant exists only for its initialiser, which installs the hook while the library's static
// objects are being constructed.
const bool g_NativesHooked = [] {
    eng::Jni::setOnLoadHook(RegisterLifecycleNatives);
    return true;
}();

} // namespace

#endif

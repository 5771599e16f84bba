/*
 * Keeps the process's JavaVM pointer and uses it to find or attach a thread's JNIEnv and to call
 * static Java methods that take no arguments. JNI_OnLoad stores the VM before it runs the hook,
 * because getEnv needs it.
 */
#include "engine/platform/Jni.h"

#include <atomic>

namespace eng {

namespace {

std::atomic<JavaVM*> g_javaVM{nullptr};
void (*g_onLoadHook)(JNIEnv*) = nullptr;

bool clearException(JNIEnv* env)
{
    if (!env->ExceptionCheck())
        return false;
    env->ExceptionClear();
    return true;
}

} // namespace

void Jni::setOnLoadHook(void (*hook)(JNIEnv* env))
{
    g_onLoadHook = hook;
}

void Jni::setJavaVM(JavaVM* vm)
{
    g_javaVM = vm;
}

JavaVM* Jni::getJavaVM()
{
    return g_javaVM;
}

JNIEnv* Jni::getEnv()
{
    JavaVM* vm = g_javaVM;
    if (!vm)
        return nullptr;
    void* env = nullptr;
    // JNI_EDETACHED means the VM does not know this thread yet; only that status leads to
    // attaching, other failures give null.
    const jint status = vm->GetEnv(&env, JNI_VERSION_1_6);
    if (status == JNI_OK)
        return static_cast<JNIEnv*>(env);
    if (status != JNI_EDETACHED)
        return nullptr;
    JNIEnv* attached = nullptr;
    // The Android and desktop headers disagree on the type of the first argument.
#ifdef __ANDROID__
    if (vm->AttachCurrentThread(&attached, nullptr) != JNI_OK)
#else
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&attached), nullptr) != JNI_OK)
#endif
        return nullptr;
    return attached;
}

bool Jni::callStaticVoidMethod(const char* className, const char* method)
{
    if (!className || !method)
        return false;
    JNIEnv* env = getEnv();
    if (!env)
        return false;
    // FindClass must not run with an exception pending, so one left by earlier code is dropped
    // first.
    clearException(env);
    jclass type = env->FindClass(className);
    if (clearException(env) || !type)
    {
        if (type)
            env->DeleteLocalRef(type);
        return false;
    }
    bool called = false;
    jmethodID id = env->GetStaticMethodID(type, method, "()V");
    if (!clearException(env) && id)
    {
        env->CallStaticVoidMethod(type, id);
        called = !clearException(env);
    }
    // A thread attached from native code has no Java frame whose return would free local
    // references, so this one is deleted by hand.
    env->DeleteLocalRef(type);
    return called;
}

} // namespace eng

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/)
{
    eng::Jni::setJavaVM(vm);
    if (eng::g_onLoadHook)
        if (JNIEnv* env = eng::Jni::getEnv())
            eng::g_onLoadHook(env);
    return JNI_VERSION_1_6;
}

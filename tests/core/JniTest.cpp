/*
 * Runs the exported screen functions against a real Java virtual machine and reads counters in a
 * Java activity class to see whether the calls arrived. The machine is created once and shared by
 * the tests, while the fixture registers it with eng::Jni before a test and removes it afterwards.
 * The code is built only when JNI is available and a class path for the test classes is defined.
 */
#if MX_HAVE_JNI && defined(MX_JNI_TEST_CLASSES)

#include "CoreFixture.h"

#include "core/MxJniExport.h"
#include "engine/platform/Jni.h"

#include <jni.h>

#include <thread>

// Declared here so that the fixture can call it directly, as the JVM does when it loads a native
// library.
extern "C" jint JNI_OnLoad(JavaVM* vm, void* reserved);

namespace {

// One JVM per process: a JVM cannot be created twice.
JavaVM* TestJavaVM()
{
    // The initializer runs once, so a failed creation is remembered as null and not tried again;
    // SetUp then stops at its check.
    static JavaVM* vm = [] {
        static std::string classPath = std::string("-Djava.class.path=") + MX_JNI_TEST_CLASSES;
        JavaVMOption options[2];
        options[0].optionString = classPath.data();
        options[1].optionString = const_cast<char*>("-Xrs"); // leave the process's signals alone
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 2;
        args.options = options;
        // An option the JVM does not know makes creation fail instead of being passed over.
        args.ignoreUnrecognized = JNI_FALSE;
        JavaVM* created = nullptr;
        JNIEnv* env = nullptr;
        if (JNI_CreateJavaVM(&created, reinterpret_cast<void**>(&env), &args) != JNI_OK)
            return static_cast<JavaVM*>(nullptr);
        return created;
    }();
    return vm;
}

class JniTest : public mxtest::CoreTest
{
protected:
    void SetUp() override
    {
        CoreTest::SetUp();
        vm = TestJavaVM();
        ASSERT_NE(vm, nullptr);
        // GetEnv succeeds because the thread that created the JVM is attached to it, and the tests
        // run on that same thread.
        ASSERT_EQ(vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6), JNI_OK);
        // Clearing the stored JVM first proves that JNI_OnLoad is what sets it.
        eng::Jni::setJavaVM(nullptr);
        ASSERT_EQ(JNI_OnLoad(vm, nullptr), JNI_VERSION_1_6);
        ASSERT_EQ(eng::Jni::getJavaVM(), vm);
        activity = env->FindClass(g_HostActivityClass);
        ASSERT_NE(activity, nullptr);
        // The Java counters are static and live as long as the JVM, so counts from an earlier test
        // have to be wiped.
        SetCount("keepScreenOnCalls", 0);
        SetCount("keepScreenOffCalls", 0);
    }

    void TearDown() override
    {
        // TearDown also runs when SetUp stopped early, in which case activity may still be null.
        if (activity)
            env->DeleteLocalRef(activity);
        eng::Jni::setJavaVM(nullptr);
        CoreTest::TearDown();
    }

    // "I" is the JNI signature of an int field.
    int Count(const char* field) { return env->GetStaticIntField(activity, env->GetStaticFieldID(activity, field, "I")); }
    void SetCount(const char* field, int value)
    {
        env->SetStaticIntField(activity, env->GetStaticFieldID(activity, field, "I"), value);
    }

    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    jclass activity = nullptr;
};

TEST_F(JniTest, ExportsCallTheActivitysStaticMethods)
{
    std::vector<bool> hook;
    eng::Device::setKeepScreenHook([&](bool on) { hook.push_back(on); });
    jni_setKeepScreenOn();
    jni_setKeepScreenOn();
    jni_setKeepScreenOff();
    EXPECT_EQ(Count("keepScreenOnCalls"), 2);
    EXPECT_EQ(Count("keepScreenOffCalls"), 1);
    EXPECT_EQ(hook, (std::vector<bool>{true, true, false}));
}

TEST_F(JniTest, AThreadOfItsOwnIsAttached)
{
    // The JVM does not know this new thread, so the call has to attach it first. A native thread
    // must detach before it ends, which the lambda does itself.
    std::thread worker([this] {
        jni_setKeepScreenOn();
        vm->DetachCurrentThread();
    });
    worker.join();
    EXPECT_EQ(Count("keepScreenOnCalls"), 1);
}

TEST_F(JniTest, MissingClassesMethodsAndThrowsDoNothing)
{
    EXPECT_FALSE(eng::Jni::callStaticVoidMethod("org/boardgames/app/NoSuchActivity", "setKeepScreenOn"));
    // A failed lookup or a Java throw leaves an exception pending, and most JNI calls are not
    // allowed in that state. The caller must therefore find it cleared after a failure.
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_FALSE(eng::Jni::callStaticVoidMethod(g_HostActivityClass, "noSuchMethod"));
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_FALSE(eng::Jni::callStaticVoidMethod(g_HostActivityClass, "fail"));
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_FALSE(eng::Jni::callStaticVoidMethod(nullptr, "setKeepScreenOn"));
    EXPECT_TRUE(eng::Jni::callStaticVoidMethod(g_HostActivityClass, "setKeepScreenOff"));
    EXPECT_EQ(Count("keepScreenOffCalls"), 1);

    eng::Jni::setJavaVM(nullptr);
    jni_setKeepScreenOn();
    EXPECT_EQ(Count("keepScreenOnCalls"), 0) << "without a JVM nothing reaches Java";
}

} // namespace

#endif

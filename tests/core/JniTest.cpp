/*
 * Starts a real JVM inside the test program and checks the bridge in both directions: C++ exports
 * that call static methods of the activity class, and the activity's lifecycle methods that call
 * back into the engine. Static int fields in the Java class count the calls that arrive, and the
 * tests read them through JNI. The JVM is shared by the whole process, while the fixture registers
 * it with eng::Jni anew for each test and takes it away afterwards. All of this is compiled only
 * when JNI and the test classes are available.
 */
#if MX_HAVE_JNI && defined(MX_JNI_TEST_CLASSES)

#include "CoreFixture.h"

#include "core/MxAppDelegate.h"
#include "core/MxJniExport.h"
#include "core/MxSaveData.h"
#include "core/MxSlotFile.h"
#include "scene/MxGameScene.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/platform/Jni.h"
#include "engine/render/Layer.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/testing/TestDriver.h"

#include <jni.h>

#include <thread>

// Declared here so the fixture can call it by hand: a JVM calls it only for libraries that Java
// loads, and this code is linked into the test program.
extern "C" jint JNI_OnLoad(JavaVM* vm, void* reserved);

namespace {

// One JVM per process: a JVM cannot be created twice.
JavaVM* TestJavaVM()
{
    // Runs once, on first use; a failed start is remembered as null too, so later tests stop at
    // the fixture's check instead of trying again. JNI_CreateJavaVM also attaches the calling
    // thread, which is why GetEnv() works there later.
    static JavaVM* vm = [] {
        // Static so that the character buffer the option points into outlives this function.
        static std::string classPath = std::string("-Djava.class.path=") + MX_JNI_TEST_CLASSES;
        JavaVMOption options[2];
        options[0].optionString = classPath.data();
        options[1].optionString = const_cast<char*>("-Xrs"); // leave the process's signals alone
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 2;
        args.options = options;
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
        ASSERT_EQ(vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6), JNI_OK);
        // Cleared first, so the getJavaVM() check below proves that JNI_OnLoad stored the JVM and
        // not that an earlier test left it there.
        eng::Jni::setJavaVM(nullptr);
        ASSERT_EQ(JNI_OnLoad(vm, nullptr), JNI_VERSION_1_6);
        ASSERT_EQ(eng::Jni::getJavaVM(), vm);
        activity = env->FindClass(g_HostActivityClass);
        ASSERT_NE(activity, nullptr);
        // The counters are static Java fields and the JVM is shared, so values from earlier tests
        // would otherwise carry over.
        SetCount("keepScreenOnCalls", 0);
        SetCount("keepScreenOffCalls", 0);
    }

    void TearDown() override
    {
        // activity is null if SetUp() stopped early. The local reference is freed by hand because
        // this thread doesn't return to Java, which is when the JVM would release it.
        if (activity)
            env->DeleteLocalRef(activity);
        eng::Jni::setJavaVM(nullptr);
        CoreTest::TearDown();
    }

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
    // The request goes two ways, to the Java method and to Device's hook, and a repeated On isn't
    // merged with the one before it.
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
    // A new C++ thread has no JNIEnv, so the export has to attach it before calling Java. It
    // detaches here because a thread must not end while attached.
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
    // A failed class lookup leaves a Java exception pending, and few JNI calls are allowed until
    // it's cleared, so returning false isn't enough: the failed call must also clean up after
    // itself.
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

// The activity's lifecycle, called from Java as the platform calls it.
class JniLifecycleTest : public JniTest
{
protected:
    // signature must describe a method without parameters, since no arguments are passed. The
    // fatal checks only leave this helper; the calling test carries on.
    void CallStatic(const char* method, const char* signature = "()V")
    {
        jmethodID id = env->GetStaticMethodID(activity, method, signature);
        ASSERT_NE(id, nullptr) << method;
        env->CallStaticVoidMethod(activity, id);
        ASSERT_FALSE(env->ExceptionCheck()) << method;
    }
    // Uses EXPECT_ rather than ASSERT_ because a fatal check needs a function returning void. A
    // null argument selects the call without parameters, and signature has to match that choice.
    bool CallStaticBool(const char* method, const char* signature, jstring argument = nullptr)
    {
        jmethodID id = env->GetStaticMethodID(activity, method, signature);
        EXPECT_NE(id, nullptr) << method;
        const bool result = argument ? env->CallStaticBooleanMethod(activity, id, argument)
                                     : env->CallStaticBooleanMethod(activity, id);
        EXPECT_FALSE(env->ExceptionCheck()) << method;
        return result;
    }
};

// A game scene whose whole game is one number of moves.
class CountingGame : public MxGameScene
{
public:
    static eng::Ptr<CountingGame> Make()
    {
        eng::Ptr<CountingGame> game(new CountingGame());
        game->InitGameScene();
        return game;
    }
    // The phase change is what makes the game count as begun: before it, a pause writes no
    // autosave.
    void Play(int moves)
    {
        m_moves = moves;
        SetPhase(ePhase::PHASE_PERSON);
    }

protected:
    bool WriteGame(MxSaveData& data) const override
    {
        data.SetInt("moves", m_moves);
        return true;
    }

private:
    CountingGame() : MxGameScene(Config()) {}
    // Static because it runs before the base class is constructed, when this object's own members
    // don't exist yet. The autosave's name follows from the prefix: save_counting_slot gives
    // save_counting_autosave.xml.
    static stGameSceneConfig Config()
    {
        stGameSceneConfig config;
        config.slotPrefix = "save_counting_slot";
        return config;
    }
    int m_moves = 0;
};

TEST_F(JniLifecycleTest, PauseWritesTheGameInPlayToItsAutosave)
{
    eng::TestDriver driver;
    eng::Ptr<eng::Scene> scene = eng::Scene::create();
    eng::Ptr<CountingGame> game = CountingGame::Make();
    scene->addChild(game);
    driver.runScene(scene.get());
    driver.frames(1);
    // The temporary folder starts without saves, so this pause shows that a game not yet begun
    // writes none; the pause after Play(7) must then write the 7.
    CallStatic("onPause");
    EXPECT_FALSE(MxSlotFile::IsExist("save_counting_autosave.xml")) << "no game has begun";
    CallStatic("onResume");
    game->Play(7);
    CallStatic("onPause");
    MxSaveData data;
    std::string error;
    ASSERT_TRUE(MxSlotFile::Read("save_counting_autosave.xml", data, error)) << error;
    ASSERT_NE(data.Find("moves"), nullptr);
    EXPECT_EQ(data.Find("moves")->GetInteger(), 7);
    CallStatic("onResume");
}

TEST_F(JniLifecycleTest, PauseAndResumeStopTheLoopAndTheAudio)
{
    eng::TestDriver driver;
    eng::Director& director = eng::Director::instance();
    director.startAnimation();
    std::vector<eng::AudioEngine::Event::Kind> audio;
    eng::AudioEngine::instance().setRecorder([&](const eng::AudioEngine::Event& e) { audio.push_back(e.kind); });
    CallStatic("onPause");
    EXPECT_FALSE(director.isAnimating());
    EXPECT_EQ(Count("keepScreenOffCalls"), 1);
    CallStatic("onResume");
    EXPECT_TRUE(director.isAnimating());
    EXPECT_EQ(Count("keepScreenOnCalls"), 1);
    // The recorder holds a reference to the local vector, so it's removed before that goes out of
    // scope; the events already collected are compared afterwards.
    eng::AudioEngine::instance().setRecorder(nullptr);
    EXPECT_EQ(audio, (std::vector<eng::AudioEngine::Event::Kind>{eng::AudioEngine::Event::Kind::PauseAll,
                                                                 eng::AudioEngine::Event::Kind::ResumeAll}));
}

TEST_F(JniLifecycleTest, TheSurfaceIsLostAndMadeAgainWithTheSamePicture)
{
    eng::TestDriver::Options options;
    options.render = true;
    eng::TestDriver driver(options);
    if (!driver.hasRenderer())
        GTEST_SKIP() << "no renderer";
    auto scene = eng::Scene::create();
    auto layer = eng::LayerColor::create(eng::Color4B(200, 40, 60, 255));
    scene->addChild(layer);
    driver.runScene(scene.get());
    driver.frames(2);
    const eng::Image before = driver.readPixels();
    ASSERT_FALSE(before.empty());

    CallStatic("surfaceDestroyed");
    EXPECT_TRUE(driver.readPixels().empty());
    driver.frames(2); // the loop runs on without a surface
    EXPECT_TRUE(CallStaticBool("surfaceCreated", "()Z"));
    const eng::Image after = driver.readPixels();
    ASSERT_EQ(after.pixels.size(), before.pixels.size());
    EXPECT_TRUE(after.pixels == before.pixels);
    // Two blank pictures would also compare equal, so one pixel is checked against the layer's red
    // of 200.
    EXPECT_EQ(after.pixel(10, 10).r, 200);

    jmethodID changed = env->GetStaticMethodID(activity, "surfaceChanged", "(II)V");
    ASSERT_NE(changed, nullptr);
    env->CallStaticVoidMethod(activity, changed, 800, 480);
    EXPECT_EQ(eng::Director::instance().getFrameSize().width, 800.0f);
    EXPECT_EQ(eng::Director::instance().getFrameSize().height, 480.0f);
}

TEST_F(JniLifecycleTest, BackKeyLowMemoryAndTheWritableFolder)
{
    eng::TestDriver driver;
    auto scene = eng::Scene::create();
    auto layer = eng::Layer::create();
    scene->addChild(layer);
    driver.runScene(scene.get());
    std::vector<std::pair<eng::KeyCode, bool>> keys;
    auto listener = eng::KeyListener::create();
    listener->onKeyPressed = [&](eng::KeyCode key) { keys.emplace_back(key, true); };
    listener->onKeyReleased = [&](eng::KeyCode key) { keys.emplace_back(key, false); };
    eng::Director::instance().getEventDispatcher().addListener(listener.get(), layer.get());
    driver.frames(1);
    CallStatic("onBackPressed");
    EXPECT_EQ(keys, (std::vector<std::pair<eng::KeyCode, bool>>{{eng::KeyCode::Back, true}, {eng::KeyCode::Back, false}}));

    eng::TextureCache& textures = eng::TextureCache::instance();
    eng::Image pixel(1, 1);
    ASSERT_TRUE(pixel.writePng(m_root + "/unused.png"));
    ASSERT_NE(textures.addImage("unused.png"), nullptr);
    ASSERT_NE(textures.getTextureForKey("unused.png"), nullptr);
    CallStatic("onLowMemory");
    EXPECT_EQ(textures.getTextureForKey("unused.png"), nullptr) << "a texture no node uses is dropped";

    const std::string folder = m_root + "/given";
    jstring given = env->NewStringUTF(folder.c_str());
    EXPECT_TRUE(CallStaticBool("setWritablePath", "(Ljava/lang/String;)Z", given));
    EXPECT_EQ(eng::FileUtils::instance().getWritablePath(), folder + "/");
    // A relative path is refused, and the folder given before stays in force.
    jstring relative = env->NewStringUTF("relative/folder");
    EXPECT_FALSE(CallStaticBool("setWritablePath", "(Ljava/lang/String;)Z", relative));
    EXPECT_EQ(eng::FileUtils::instance().getWritablePath(), folder + "/");
    env->DeleteLocalRef(given);
    env->DeleteLocalRef(relative);
}

} // namespace

#endif

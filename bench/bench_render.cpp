// One frame of a busy scene (500 sprites, 50 labels) drawn offscreen with Mesa, the GL work
// included: CPU time is the whole process's.
#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/platform/Window.h"
#include "engine/render/Image.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/text/Label.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

using namespace eng;

namespace {

// The window is opened on the first call and kept until exit. A failed open is kept too, as a null
// pointer, so later calls return null without trying again and the caller has to check.
Window* openWindow()
{
    static std::unique_ptr<Window> s_window = [] {
        // The final 0 leaves a value already in the environment alone, so another driver can still
        // be chosen from outside.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        WindowConfig config;
        config.title = "quollet boardgame";
        config.vsync = false;
        config.allowHeadless = true;
        std::string message;
        std::unique_ptr<Window> w = Window::open(config, nullptr, &message);
        if (!w)
            std::fprintf(stderr, "bench_render: %s\n", message.c_str());
        return w;
    }();
    return s_window.get();
}

Ptr<Scene> busyScene(int sprites, int labels)
{
    Image picture(48, 48);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x)
            picture.setPixel(x, y, Color4B(static_cast<uint8_t>(x * 5), static_cast<uint8_t>(y * 5), 128, 255));
    // All sprites share this one texture, so their number does not change how many pictures are
    // uploaded.
    Ptr<Texture2D> texture = Texture2D::createWithImage(picture);

    Ptr<Scene> scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(20, 60, 20, 255)));
    for (int i = 0; i < sprites; ++i)
    {
        Ptr<Sprite> sprite = Sprite::createWithTexture(texture);
        // The multipliers scatter the sprites inside 1024 x 600: sprite 30 gets x = 1110 % 1024 =
        // 86 and y = 1590 % 600 = 390.
        sprite->setPosition(static_cast<float>((i * 37) % 1024), static_cast<float>((i * 53) % 600));
        sprite->setRotation(static_cast<float>(i % 360));
        // Opacity stays within 128 to 255, so of 500 sprites only 127, 255 and 383 are fully
        // opaque.
        sprite->setOpacity(static_cast<uint8_t>(128 + i % 128));
        scene->addChild(sprite);
    }
    for (int i = 0; i < labels; ++i)
    {
        Ptr<Label> label = Label::createWithTTF("Label " + std::to_string(i) + u8" 흑 白 Ход", "Arial", 20);
        // Five columns from x = 80 to 880. The last of 50 labels, i = 49, lands at x = 880, y = 30
        // + 9 * 57 = 543.
        label->setPosition(static_cast<float>(80 + (i % 5) * 200), static_cast<float>(30 + (i / 5) * 57));
        scene->addChild(label);
    }
    return scene;
}

void BM_FrameOf500SpritesAnd50Labels(benchmark::State& state)
{
    Window* window = openWindow();
    if (!window)
    {
        state.SkipWithError("no GL ES 2 context");
        return;
    }
    window->makeCurrent();
    window->getRenderer().attachToDirector();
    Director& director = Director::instance();
    director.reset();
    director.setFrameSize(window->getDrawableSize());
    director.runWithScene(busyScene(500, 50));
    director.mainLoop(0.0f); // uploads the textures once
    // Waits for the set-up frame, so its GL work does not run on into the first timed one.
    window->getRenderer().readPixels(0, 0, 1, 1);

    for (auto _ : state)
    {
        director.mainLoop(1.0f / 60.0f);
        // Reading a pixel waits until GL has finished the frame.
        benchmark::DoNotOptimize(window->getRenderer().readPixels(0, 0, 1, 1));
    }
    // These are the figures of the last frame, not sums over the loop, and they are fetched before
    // the director is reset.
    const RenderStats stats = window->getRenderer().getLastFrameStats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["vertices"] = stats.vertices;
    director.reset();
}
// The CPU column counts every thread of the process: llvmpipe fills pixels on its own threads.
BENCHMARK(BM_FrameOf500SpritesAnd50Labels)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

void BM_LabelRenderCjk(benchmark::State& state)
{
    Ptr<Label> label = Label::createWithTTF("", "Arial", 24);
    // The counter makes each string differ from the one before, so setString never gets the text
    // it already holds.
    int i = 0;
    for (auto _ : state)
        label->setString(u8"흑의 차례입니다 黒の番です Ход чёрных " + std::to_string(i++));
}
BENCHMARK(BM_LabelRenderCjk)->Unit(benchmark::kMicrosecond);

} // namespace

/*
 * Drives a complete Go scene through a test driver and reads the result back from named nodes, not
 * from the game's own data. SetUp prepares the driver, settings, particle seed and clock; a test
 * then calls RunBaduk, PressStart and Play in that order, because touches before the start are
 * ignored. The helpers advance simulated time themselves, so a following check sees a settled
 * board. A test needing rendering or another sound volume calls Start again before RunBaduk. All
 * helpers share the one driver, and node pointers are good only while their scene lives.
 */
#pragma once
// Set-up of the board-scene tests: the build's resources, string table and sheets, fixed
// random numbers and clock, fresh settings, and a running Go scene played by touches.

#include "scene_test_setup.h"

#include "baduk/MxBadukScene.h"
#include "core/MxMisc.h"
#include "core/MxOption.h"
#include "core/MxRandomMgr.h"
#include "core/MxSlotFile.h"
#include "core/MxStringMgr.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/testing/TestDriver.h"
#include "engine/text/Label.h"
#include "engine/ui/MenuItem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace mxtest {

class BoardSceneTest : public ::testing::Test
{
protected:
    static constexpr int kEmpty = 0, kWhite = 1, kBlack = 2;

    void SetUp() override { Start(false); }

    void TearDown() override
    {
        // The driver goes first, so the scene is torn down while the fixed clock and seed are
        // still in place.
        m_driver.reset();
        MxMisc::SetTimeSource(nullptr);
        eng::ParticleSystem::setDefaultSeed(std::nullopt);
    }

    // SetUp has already called this once; a second call from a test body sets everything up again
    // with other arguments. It must come before the scene is built, which takes its volumes from
    // these settings.
    void Start(bool render, float soundVolume = 1.0f)
    {
        StartSceneTest(m_driver, render);
        MxOption::GetInstance()->SetSoundVolume(soundVolume);
        MxOption::GetInstance()->SetMusicVolume(0.5f);
        eng::ParticleSystem::setDefaultSeed(7u);
        MxMisc::SetTimeSource([] { return static_cast<std::time_t>(1767225600); });
    }

    // A new Go scene, running; the layer is returned for its read-only state.
    MxBadukScene* RunBaduk()
    {
        eng::Ptr<eng::Scene> scene = MxBadukScene::newScene();
        m_driver->runScene(scene);
        m_driver->frames(2);
        // The cast is unchecked, and a node that is not found comes back as null. The pointer does
        // not own the scene.
        return static_cast<MxBadukScene*>(m_driver->find("MxBadukScene"));
    }

    eng::TestDriver& Driver() { return *m_driver; }

    // Row by row from (0, 0): point (3, 2) is 3 + 19 * 2 = 41, the suffix in names such as
    // "BlackStone_41".
    static int Point(int x, int y) { return x + 19 * y; }
    // Points lie 30 units apart: (9, 9) is at 242 + 270 = 512 and 30 + 270 = 300.
    static eng::Vec2 PointPosition(int x, int y) { return eng::Vec2(242.0f + 30.0f * x, 30.0f + 30.0f * y); }

    // What the screen shows on a point.
    int StoneAt(int x, int y) const
    {
        const std::string suffix = "_" + std::to_string(Point(x, y));
        const eng::Node* white = m_driver->find("WhiteStone" + suffix);
        // A stone node may exist while invisible, so opacity decides; white is tested first and
        // wins if both show.
        const eng::Node* black = m_driver->find("BlackStone" + suffix);
        if (white && white->getOpacity() > 0)
            return kWhite;
        if (black && black->getOpacity() > 0)
            return kBlack;
        return kEmpty;
    }

    int StoneCount(int colour) const
    {
        int count = 0;
        for (int y = 0; y < 19; ++y)
            for (int x = 0; x < 19; ++x)
                count += StoneAt(x, y) == colour ? 1 : 0;
        return count;
    }

    // 0 hidden, else the marker's colour (kWhite / kBlack).
    int HouseAt(int x, int y) const
    {
        const eng::Node* house = m_driver->find("House_" + std::to_string(Point(x, y)));
        if (!house || house->getOpacity() == 0)
            return kEmpty;
        return house->getColor() == eng::Color3B::white() ? kWhite : kBlack;
    }

    void Tap(const std::string& name)
    {
        // A failed assertion leaves only this helper, not the calling test.
        ASSERT_TRUE(m_driver->tapNode(name)) << name;
        m_driver->frames(1);
    }

    void PressStart()
    {
        Tap("ID_CTRL_START");
        m_driver->advance(0.6f);
    }

    // One move: the touch, the placing animation and the emblem's slide.
    void Play(int x, int y)
    {
        m_driver->tap(PointPosition(x, y));
        m_driver->advance(0.9f);
    }

    bool IsBoxOpen() const { return m_driver->find("MxMessageBox") != nullptr; }
    bool IsDialogOpen() const { return m_driver->find("MxSaveLoadDlg") != nullptr; }

    std::string SlotFile(int slot) const
    {
        std::string file;
        MxSlotFile::MakeFileName("save_baduk_slot", slot, file);
        return file;
    }

    void SaveToSlot(int slot)
    {
        Tap("ButtonSave");
        ASSERT_TRUE(IsDialogOpen());
        char caption[16];
        // Two digits, as the dialog's items are named: slot 2 becomes "SLOT 02".
        std::snprintf(caption, sizeof caption, "SLOT %02d", slot);
        Tap(caption);
        m_driver->frames(2);
    }

    void LoadFromSlot(int slot)
    {
        Tap("ButtonLoad");
        ASSERT_TRUE(IsDialogOpen());
        char caption[16];
        std::snprintf(caption, sizeof caption, "SLOT %02d", slot);
        Tap(caption);
        m_driver->frames(2);
    }

    int PlayedCount(const std::string& effect) const
    {
        const std::vector<std::string> played = m_driver->getPlayedEffects();
        return static_cast<int>(std::count(played.begin(), played.end(), effect));
    }

    // Where a node is drawn, in design units, rotation included.
    static eng::Rect WorldRect(const eng::Node* node)
    {
        const eng::Size size = node->getContentSize();
        // The bounds start inside out, so the first corner replaces all four; taking all corners
        // keeps the box right when rotation makes another corner the outermost.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const eng::Vec2& corner : {eng::Vec2(0.0f, 0.0f), eng::Vec2(size.width, 0.0f), eng::Vec2(0.0f, size.height),
                                        eng::Vec2(size.width, size.height)})
        {
            const eng::Vec2 at = node->convertToWorldSpace(corner);
            x0 = std::min(x0, at.x);
            y0 = std::min(y0, at.y);
            x1 = std::max(x1, at.x);
            y1 = std::max(y1, at.y);
        }
        return eng::Rect(x0, y0, x1 - x0, y1 - y0);
    }

    std::string Screenshot(const std::string& name)
    {
        const std::string path = "/tmp/" + name;
        m_driver->frames(2);
        // An empty string tells the caller that no picture was written.
        return m_driver->screenshot(path) ? path : std::string();
    }

    std::unique_ptr<eng::TestDriver> m_driver;
};

} // namespace mxtest

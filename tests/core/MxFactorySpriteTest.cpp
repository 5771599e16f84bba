/*
 * Checks the factory that creates sprites, attaches them to a layer and registers them under their
 * file name. A small bitmap made with SDL in the temporary folder serves as the image, and a bare
 * node serves as the layer. The registry and the layer are separate: the tests follow how adding,
 * cloning, deleting and clearing change the one, the other or both.
 */
#include "CoreFixture.h"

#include "core/MxFactorySprite.h"
#include "engine/base/Node.h"
#include "engine/render/Sprite.h"

#include <SDL.h>

using mxtest::CoreTest;

namespace {

class MxFactorySpriteTest : public CoreTest
{
protected:
    void SetUp() override
    {
        CoreTest::SetUp();
        std::filesystem::create_directories(Resource("graphic"));
        // The image is 6 wide and 4 high; unequal sides let the content size check notice swapped
        // dimensions.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 6, 4, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 10, 10, 255));
        ASSERT_EQ(SDL_SaveBMP(surface, Resource("graphic/emblem.bmp").c_str()), 0);
        SDL_FreeSurface(surface);
        layer = eng::Node::create();
        // The factory is shared by the whole process, and a name still registered from another
        // test would make AddSprite return null.
        factory->Clear();
    }

    void TearDown() override
    {
        // The registrations go while layer, a member of the fixture, still holds its sprites; the
        // layer is released later, when the fixture is destroyed.
        factory->Clear();
        CoreTest::TearDown();
    }

    MxFactorySprite* factory = MxFactorySprite::GetInstance();
    eng::Ptr<eng::Node> layer;
};

TEST_F(MxFactorySpriteTest, AddedSpritesAreSetUpAndRegisteredOnce)
{
    // The name is an absolute path here, so no search folder is needed. The same text is the key
    // for GetSprite below.
    eng::Sprite* sprite = factory->AddSprite(layer, Resource("graphic/emblem.bmp").c_str(), 7, eng::Vec2(100, 50), 30.0f,
                                             2.0f, 128);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getParent(), layer.get());
    EXPECT_EQ(sprite->getLocalZOrder(), 7);
    EXPECT_EQ(sprite->getPosition(), eng::Vec2(100, 50));
    EXPECT_EQ(sprite->getRotation(), 30.0f);
    EXPECT_EQ(sprite->getScale(), 2.0f);
    EXPECT_EQ(sprite->getOpacity(), 128);
    EXPECT_EQ(sprite->getContentSize(), eng::Size(6, 4));
    EXPECT_EQ(factory->GetSprite(Resource("graphic/emblem.bmp").c_str()), sprite);

    // A name already registered gives null, not the existing sprite, so a caller that wants that
    // one has to use GetSprite.
    EXPECT_EQ(factory->AddSprite(layer, Resource("graphic/emblem.bmp").c_str(), 1, eng::Vec2(), 0, 1, 255), nullptr);
    EXPECT_EQ(layer->getChildrenCount(), 1u) << "the second call creates nothing";
    EXPECT_EQ(factory->GetSprite(Resource("graphic/emblem.bmp").c_str()), sprite);

    EXPECT_EQ(factory->AddSprite(nullptr, "x.png", 1, eng::Vec2(), 0, 1, 255), nullptr);
    EXPECT_EQ(factory->AddSprite(layer, nullptr, 1, eng::Vec2(), 0, 1, 255), nullptr);
    // An image that cannot be loaded must not leave its name registered, or a later attempt would
    // be refused as a duplicate.
    EXPECT_EQ(factory->AddSprite(layer, "graphic/missing.png", 1, eng::Vec2(), 0, 1, 255), nullptr);
    EXPECT_EQ(factory->GetSprite("graphic/missing.png"), nullptr);
}

TEST_F(MxFactorySpriteTest, ClonesShareTheTextureAndStayUnregistered)
{
    // With this search folder the short name is enough to find the image, and the short name is
    // then the key.
    eng::FileUtils::instance().addSearchPath("graphic");
    eng::Sprite* original = factory->AddSprite(layer, "emblem.bmp", 1, eng::Vec2(), 0, 1, 255);
    ASSERT_NE(original, nullptr);
    // The original is looked up by file name, and the clone takes its texture but its own
    // position, rotation, scale and opacity. The new name is set on the node alone, which is why
    // GetSprite does not find it.
    eng::Sprite* copy = factory->CloneSprite(layer, "emblem.bmp", "emblem_copy", 3, eng::Vec2(5, 6), 90, 0.5f, 40);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, original);
    EXPECT_EQ(copy->getTexture(), original->getTexture());
    EXPECT_EQ(copy->getName(), "emblem_copy");
    EXPECT_EQ(copy->getPosition(), eng::Vec2(5, 6));
    EXPECT_EQ(copy->getOpacity(), 40);
    EXPECT_EQ(factory->GetSprite("emblem_copy"), nullptr);
    EXPECT_EQ(layer->getChildrenCount(), 2u);
    // Cloning needs a registered original and a layer; without either one it returns null.
    EXPECT_EQ(factory->CloneSprite(layer, "missing.bmp", "copy", 1, eng::Vec2(), 0, 1, 255), nullptr);
    EXPECT_EQ(factory->CloneSprite(nullptr, "emblem.bmp", "copy", 1, eng::Vec2(), 0, 1, 255), nullptr);
}

TEST_F(MxFactorySpriteTest, DeletingAndClearing)
{
    eng::FileUtils::instance().addSearchPath("graphic");
    ASSERT_NE(factory->AddSprite(layer, "emblem.bmp", 1, eng::Vec2(), 0, 1, 255), nullptr);
    // Deleting takes the sprite out of both the layer and the registry, so a second call finds
    // nothing and returns false.
    EXPECT_TRUE(factory->DelSprite(layer, "emblem.bmp"));
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    EXPECT_EQ(factory->GetSprite("emblem.bmp"), nullptr);
    EXPECT_FALSE(factory->DelSprite(layer, "emblem.bmp"));

    eng::Sprite* sprite = factory->AddSprite(layer, "emblem.bmp", 1, eng::Vec2(), 0, 1, 255);
    ASSERT_NE(sprite, nullptr);
    // Clear forgets the registrations but leaves the nodes alone. The name is free again, and the
    // last AddSprite puts a second sprite beside the one the layer kept.
    factory->Clear();
    EXPECT_EQ(factory->GetSprite("emblem.bmp"), nullptr);
    EXPECT_EQ(layer->getChildrenCount(), 1u) << "the layer keeps its sprite";
    EXPECT_NE(factory->AddSprite(layer, "emblem.bmp", 1, eng::Vec2(), 0, 1, 255), nullptr);
}

} // namespace

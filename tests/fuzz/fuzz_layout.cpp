// The scene-layout reader (the ".csb" files) on any text: a layout builds a node tree or is
// refused with a reason, and a refused one leaves nothing behind; pictures, sheets and fonts it
// names are looked up only inside the resource folder.
#include "FuzzFolder.h"

#include "engine/base/Director.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/LayoutLoader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    UseFuzzFolderAsResources();
    // A picture and a sheet the inputs can name.
    eng::Image image(4, 4);
    if (!image.writePng(FuzzFolder() + "a.png"))
        std::abort();
    eng::ValueMap frame{{"x", 0}, {"y", 0}, {"width", 2}, {"height", 2}};
    eng::ValueMap sheet{{"frames", eng::ValueMap{{"f.png", frame}}},
                        {"metadata", eng::ValueMap{{"textureFileName", "a.png"}}}};
    if (!eng::FileUtils::instance().writeValueMapToFile(sheet, FuzzFolder() + "s.plist"))
        std::abort();
    eng::Director::instance().setDesignResolution(1024.0f, 600.0f, eng::FitPolicy::FitWidth);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    {
        eng::Ptr<eng::Node> root = eng::LayoutLoader::loadFromString(text, "fuzz.csb");
        FuzzCheck(!root == !eng::LayoutLoader::lastError().empty());
        if (root)
        {
            eng::LayoutLoader::findChildByPath(root.get(), "LayerGui/ButtonSave");
            root->findDescendantByName("TextGame");
        }
    }
    // Each input starts from the same caches.
    eng::SpriteFrameCache::instance().removeAllSpriteFrames();
    eng::TextureCache::instance().removeAllTextures();
    return 0;
}

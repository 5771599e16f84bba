// Particle lists (particle-editor property lists) on any text: an emitter is made or the list
// is refused with a reason, and an emitter that is made runs for a few seconds with every
// particle where numbers can be drawn.
#include "FuzzFolder.h"

#include "engine/render/Image.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextureCache.h"

#include <cmath>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    UseFuzzFolderAsResources();
    eng::Image image(4, 4);
    if (!image.writePng(FuzzFolder() + "a.png"))
        std::abort();
    eng::ParticleSystem::setDefaultSeed(7u);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WriteFuzzFile("p.plist", data, size);
    {
        eng::Ptr<eng::ParticleSystem> system = eng::ParticleSystem::create("p.plist");
        if (!system)
        {
            FuzzCheck(!eng::ParticleSystem::lastError().empty());
            return 0;
        }
        for (int frame = 0; frame < 120; ++frame)
            system->update(1.0f / 30.0f);
        for (const auto& particle : system->getParticles())
            FuzzCheck(std::isfinite(particle.timeToLive));
        FuzzCheck(system->getParticleCount() <= static_cast<size_t>(eng::ParticleSystem::kMaxParticlesLimit));
    }
    eng::TextureCache::instance().removeAllTextures();
    return 0;
}

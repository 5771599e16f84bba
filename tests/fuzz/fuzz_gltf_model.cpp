// glTF models, binary (.glb, .c3b, .c3t) or text, on any bytes: a model is read whole or
// refused with a reason, and one that is read can be posed, animated and measured.
#include "FuzzFolder.h"
#include "ModelChecks.h"

#include "engine/render3d/GltfLoader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    UseFuzzFolderAsResources();
    // A buffer file an input can name.
    const uint8_t buffer[64] = {0, 0, 128, 63, 0, 0, 0, 0, 0, 0, 128, 63, 0, 0, 0, 0, 0, 0, 128, 63};
    WriteFuzzFile("b.bin", buffer, sizeof buffer);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = WriteFuzzFile("model.c3b", data, size);
    eng::ModelData model;
    std::string error;
    if (!eng::loadGltf(path, model, error))
    {
        FuzzCheck(!error.empty());
        return 0;
    }
    for (const eng::MeshPart& part : model.parts)
    {
        for (uint16_t index : part.indices)
            FuzzCheck(index < part.vertices.size());
        FuzzCheck(part.node < static_cast<int>(model.nodes.size()));
        FuzzCheck(part.skinIndex < static_cast<int>(model.skins.size()));
    }
    for (const eng::ModelNode& node : model.nodes)
        FuzzCheck(node.parent < static_cast<int>(model.nodes.size()));
    PoseModel(model);
    return 0;
}

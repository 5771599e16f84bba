// Wavefront OBJ models (with a material library beside them) on any text: a model is read
// whole or refused with a reason, and one that is read can be posed and measured.
#include "FuzzFolder.h"
#include "ModelChecks.h"

#include "engine/render3d/ObjLoader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    UseFuzzFolderAsResources();
    const char material[] = "newmtl skin\nKd 1 1 1\nmap_Kd a.png\nnewmtl other\nmap_Kd ../../x.png\n";
    WriteFuzzFile("m.mtl", reinterpret_cast<const uint8_t*>(material), sizeof material - 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = WriteFuzzFile("model.obj", data, size);
    eng::ModelData model;
    std::string error;
    if (!eng::loadObj(path, model, error))
    {
        FuzzCheck(!error.empty());
        return 0;
    }
    for (const eng::MeshPart& part : model.parts)
        for (uint16_t index : part.indices)
            FuzzCheck(index < part.vertices.size());
    PoseModel(model);
    return 0;
}

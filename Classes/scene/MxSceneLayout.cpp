/*
 * Places layout files in a scene and looks up named layers in them, creating a plain node or layer
 * where one is absent so that callers can go on building.
 */
#include "scene/MxSceneLayout.h"

#include "core/MxMisc.h"
#include "scene/MxModalLayer.h"

#include "engine/base/Director.h"
#include "engine/render/Layer.h"
#include "engine/ui/LayoutLoader.h"

eng::Ptr<eng::Node> MxSceneLayout::AddCentred(eng::Node* parent, const char* file, int z)
{
    eng::Ptr<eng::Node> root = eng::LayoutLoader::load(file);
    if (!root)
    {
        MxMisc::Log("%s", eng::LayoutLoader::lastError().c_str());
        root = eng::Node::create();
        // The middle anchor set below is a fraction of this size; on a node of size zero it would
        // shift nothing.
        root->setContentSize(eng::Director::instance().getDesignSize());
    }
    root->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    root->setPosition(MxModalLayer::GetVisibleCenter());
    parent->addChild(root, z);
    return root;
}

eng::Node* MxSceneLayout::FindOrAddLayer(eng::Node* root, const char* name, int z)
{
    if (eng::Node* found = eng::LayoutLoader::findChildByPath(root, name))
        return found;
    auto layer = eng::Layer::create();
    layer->setName(name);
    root->addChild(layer, z);
    return layer.get();
}

#pragma once

#include "engine/base/Types.h"

#include <functional>

namespace eng {
class Model;
class Node;
}

// The pirate in the barrel as drawn: idle loops, the flinch at each sword, the leap at the
// secret hole and the way back. Its delayed clips run on the host node's scheduler.
class MxPirateActor
{
public:
    using Effect = std::function<void(const char*)>;

    // Makes the model as a child of `parent` at `home`; without its file nothing is drawn and
    // every call does nothing.
    void Init(eng::Node* host, eng::Node* parent, const eng::Vec2& home, Effect playEffect);
    eng::Model* GetModel() const { return m_model; }

    // A sword went into an ordinary hole: a hit clip, then an idle loop.
    void Flinch();
    // The secret hole: up and out, over to the left, down beside the barrel.
    void Leap();
    // Home, facing front, looping the first idle clip.
    void Reset();
    // Turned about the vertical axis with the barrel.
    void SetTurn(float degrees);
    // Off the screen's way for a message box (down) and back (up).
    void MoveAside(float dy);
    // Delayed clips and sounds stop.
    void Cancel();

private:
    void Idle();

    eng::Node* m_host = nullptr;
    eng::Model* m_model = nullptr; // child of the parent given to Init
    eng::Vec2 m_home;
    Effect m_playEffect;
    bool m_leapt = false;
};

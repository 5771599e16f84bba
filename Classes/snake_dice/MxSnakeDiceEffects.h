#pragma once

#include "engine/base/Types.h"

#include <functional>
#include <string>

namespace eng {
class Label;
class Node;
class Sprite;
}

// The passing pictures of snakes and ladders: the thrown bomb and its explosion, the question
// board, the ambulance, the smoke of a step and the large tile number. They only show events
// the game has already decided.
class MxSnakeDiceEffects
{
public:
    // Built under `board` around the visible centre.
    void Create(eng::Node* board, const eng::Vec2& centre);
    // Everything hidden and stopped, as for a new game.
    void Reset();
    // Pauses or resumes the moving ones (bomb, ambulance).
    void SetPaused(bool paused);

    // The bomb flies from `from` to `to` in 1 s, then `landed`.
    void ThrowBomb(const eng::Vec2& from, const eng::Vec2& to, std::function<void()> landed);
    void HideBomb();
    // The explosion at `at`; returns how long it lasts.
    float Explode(const eng::Vec2& at);
    void ClearExplosion();

    // The question board above a figure, with a bomb on it or the move's text.
    void ShowQuestion(const eng::Vec2& above);
    void ShowQuestionBomb(const eng::Vec2& above);
    void ShowQuestionMove(const eng::Vec2& above, const std::string& text);
    void HideQuestion();

    // The ambulance drives to `to`, waits and leaves, then `gone`.
    void DriveAmbulance(const eng::Vec2& to, std::function<void()> gone);
    void Puff(const eng::Vec2& at);
    void ShowBigNumber(int number, const eng::Vec2& at);

private:
    eng::Vec2 m_centre;
    eng::Sprite* m_ambulance = nullptr;
    eng::Sprite* m_bomb = nullptr;
    eng::Sprite* m_explode = nullptr;
    eng::Sprite* m_questionBoard = nullptr;
    eng::Sprite* m_smoke = nullptr;
    eng::Label* m_questionLabel = nullptr;
    eng::Label* m_bigNumber = nullptr;
};

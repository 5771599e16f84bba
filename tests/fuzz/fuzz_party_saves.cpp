// The wall race's and the shape puzzle's saved-game readers on any keys and values, with no
// engine: a load either refuses the file or yields a game whose state is sound and which
// saves and loads back the same.
#include "core/MxSaveData.h"
#include "puzzle/MxPuzzleGame.h"
#include "runman/MxRunmanGame.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{
const char* const g_Keys[] = {"turn", "unit", "rank", "attr", "tile", "limit", "horus", "time"};

// Reads the input as records: key, value kind, then the value.
class Decoder
{
public:
    Decoder(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    bool More() const { return m_at < m_size; }
    uint8_t Byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    long long Number()
    {
        // Small numbers mostly, now and then any 64-bit value.
        const uint8_t kind = Byte();
        if (kind % 8 != 0)
            return static_cast<int8_t>(Byte()) * static_cast<long long>(kind % 4 == 0 ? 16 : 1) + (kind % 2 ? 0x100 : 0);
        long long value = 0;
        for (int k = 0; k < 8; ++k)
            value = (value << 8) | Byte();
        return value;
    }
    std::string Text()
    {
        std::string text;
        for (size_t n = Byte(); n > 0 && More(); --n)
            text += static_cast<char>(Byte());
        return text;
    }
    MxSaveValue Value()
    {
        switch (Byte() % 7)
        {
        case 0:
            return MxSaveValue(Number());
        case 1:
        {
            double real = 0.0;
            const long long bits = Number();
            std::memcpy(&real, &bits, sizeof real);
            return MxSaveValue(real);
        }
        case 2:
            return MxSaveValue(Text());
        case 3:
        {
            // Board-sized lists are what the readers expect most.
            const size_t count = Byte() % 2 ? 100 + Byte() % 3 : 400 + Byte() % 3;
            MxSaveValue::List list;
            for (size_t k = 0; k < count; ++k)
                list.emplace_back(More() ? Number() : 0LL);
            return MxSaveValue(list);
        }
        case 4:
        {
            MxSaveValue::List list;
            for (size_t n = Byte() % 6; n > 0; --n)
                list.emplace_back(Text());
            return MxSaveValue(list);
        }
        case 5:
            return MxSaveValue(Byte() % 2 == 0);
        default:
            return MxSaveValue();
        }
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
};

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

template <typename Game>
void LoadAndCheck(const MxSaveData& data)
{
    Game game;
    std::string error;
    if (!game.Load(data, error))
    {
        Check(!error.empty());
        return;
    }
    Check(game.CheckInvariant().empty());
    MxSaveData saved;
    game.Save(saved);
    Game again;
    Check(again.Load(saved, error));
    MxSaveData savedAgain;
    again.Save(savedAgain);
    Check(savedAgain.GetValues() == saved.GetValues());
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    Decoder input(bytes, size);
    MxSaveData data;
    while (input.More())
    {
        const char* key = g_Keys[input.Byte() % (sizeof g_Keys / sizeof g_Keys[0])];
        data.Set(key, input.Value());
    }
    LoadAndCheck<MxRunmanGame>(data);
    LoadAndCheck<MxPuzzleGame>(data);
    return 0;
}

#pragma once

// Turns fuzzer bytes into saved-game values: the kinds, lengths and ranges the readers meet
// in real files are the likely ones, anything else possible.
#include "core/MxSaveData.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

class SaveDecoder
{
public:
    SaveDecoder(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    bool More() const { return m_at < m_size; }
    uint8_t Byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    long long Number()
    {
        // Small numbers mostly, now and then any 64-bit value.
        const uint8_t kind = Byte();
        if (kind % 8 != 0)
            return static_cast<int8_t>(Byte()) * static_cast<long long>(kind % 4 == 0 ? 16 : 1) + (kind % 2 ? 0x100 : 0);
        unsigned long long value = 0;
        for (int k = 0; k < 8; ++k)
            value = (value << 8) | Byte();
        return static_cast<long long>(value);
    }
    double Real()
    {
        const uint8_t kind = Byte();
        if (kind % 4 != 0)
            return static_cast<double>(Number()) / (kind % 3 == 0 ? 1.0 : 8.0);
        double real = 0.0;
        const long long bits = Number();
        std::memcpy(&real, &bits, sizeof real);
        return real; // NaN, infinities and denormals among them
    }
    std::string Text()
    {
        std::string text;
        if (Byte() % 2 == 0)
        {
            // Comma-separated numbers, as several readers expect.
            for (size_t n = Byte() % 8; n > 0 && More(); --n)
                text += std::to_string(Number()) + (n > 1 ? "," : "");
            return text;
        }
        for (size_t n = Byte(); n > 0 && More(); --n)
            text += static_cast<char>(Byte());
        return text;
    }
    // A length near one of the sizes the games use (boards, hands, seats).
    size_t Count()
    {
        static const size_t kSizes[] = {0, 1, 2, 3, 4, 5, 6, 8, 10, 12, 16, 18, 24, 36, 40, 42, 64, 81, 90, 100, 121, 144, 361, 400};
        const size_t base = kSizes[Byte() % (sizeof kSizes / sizeof kSizes[0])];
        const int shift = Byte() % 3 - 1;
        return shift < 0 && base == 0 ? 0 : base + static_cast<size_t>(static_cast<long long>(shift));
    }
    MxSaveValue Value(int depth = 0)
    {
        switch (Byte() % 8)
        {
        case 0:
            return MxSaveValue(Number());
        case 1:
            return MxSaveValue(Real());
        case 2:
            return MxSaveValue(Text());
        case 3:
        {
            const size_t count = Count();
            const bool small = Byte() % 2 == 0;
            MxSaveValue::List list;
            for (size_t k = 0; k < count; ++k)
                list.emplace_back(!More() ? 0LL : small ? static_cast<long long>(Byte() % 64) : Number());
            return MxSaveValue(list);
        }
        case 4:
        {
            MxSaveValue::List list;
            for (size_t n = Count(); n > 0 && More(); --n)
                list.push_back(depth < 3 && Byte() % 4 == 0 ? Value(depth + 1) : MxSaveValue(Text()));
            return MxSaveValue(list);
        }
        case 5:
            return MxSaveValue(Byte() % 2 == 0);
        case 6:
        {
            MxSaveValue::Map map;
            for (size_t n = Byte() % 4; n > 0 && depth < 3; --n)
                map.emplace(Text(), Value(depth + 1));
            return MxSaveValue(map);
        }
        default:
            return MxSaveValue();
        }
    }
    // Records of key (from `keys`, or now and then any text) and value until the input ends.
    MxSaveData Records(const std::vector<std::string>& keys)
    {
        MxSaveData data;
        while (More())
        {
            const uint8_t pick = Byte();
            const std::string key = pick == 255 || keys.empty() ? Text() : keys[pick % keys.size()];
            data.Set(key, Value());
        }
        return data;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
};

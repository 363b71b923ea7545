#include "common/format_value.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

// The input's first eight bytes are the value, the rest the pattern.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    double value = 0.0;
    if (size < sizeof value)
        return 0;
    std::memcpy(&value, data, sizeof value);
    const std::string_view pattern(reinterpret_cast<const char*>(data + sizeof value), size - sizeof value);
    kavenda::formatValue(value, pattern);
    // A finite value never renders as a word, whatever its size.
    if (std::isfinite(value)) {
        for (const char* plain : {"0", "0.0%", "+0.00;-0.00"}) {
            const std::string text = kavenda::formatValue(value, plain);
            if (text.find_first_not_of("+-.%0123456789") != std::string::npos)
                __builtin_trap();
        }
    }
    return 0;
}

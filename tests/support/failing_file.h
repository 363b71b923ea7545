#pragma once

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/types.h>

namespace kavenda {

// A stream over memory that takes `room` bytes and then fails every write
// with `error`, as a full disk does (ENOSPC) or a file past its size limit
// (EFBIG). Small writes wait in the stream's buffer, so a failure shows
// where the buffer goes out: inside a large write, or at the final flush.
// What it took reads back from the start.
inline std::FILE* openFailingFile(std::size_t room, int error = ENOSPC)
{
    struct Memory {
        std::string text;
        std::size_t at = 0;
        std::size_t room;
        int error;
    };
    cookie_io_functions_t functions{};
    functions.read = [](void* cookie, char* buffer, std::size_t size) -> ssize_t {
        auto& memory = *static_cast<Memory*>(cookie);
        const std::size_t n = memory.at < memory.text.size() ? std::min(size, memory.text.size() - memory.at) : 0;
        std::memcpy(buffer, memory.text.data() + memory.at, n);
        memory.at += n;
        return static_cast<ssize_t>(n);
    };
    functions.write = [](void* cookie, const char* buffer, std::size_t size) -> ssize_t {
        auto& memory = *static_cast<Memory*>(cookie);
        if (memory.text.size() + size > memory.room) {
            errno = memory.error;
            return 0;
        }
        memory.text.append(buffer, size);
        memory.at = memory.text.size();
        return static_cast<ssize_t>(size);
    };
    functions.seek = [](void* cookie, off64_t* offset, int whence) {
        auto& memory = *static_cast<Memory*>(cookie);
        const off64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<off64_t>(memory.at)
                                                                          : static_cast<off64_t>(memory.text.size());
        memory.at = static_cast<std::size_t>(base + *offset);
        *offset = static_cast<off64_t>(memory.at);
        return 0;
    };
    functions.close = [](void* cookie) {
        delete static_cast<Memory*>(cookie);
        return 0;
    };
    return fopencookie(new Memory{{}, 0, room, error}, "w+", functions);
}

}  // namespace kavenda

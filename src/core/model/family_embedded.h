#pragma once
// The data files compiled into the library by cmake/LumoEmbed.cmake (generated source).

#include <cstddef>

namespace lumo::model::embedded {

struct File {
    const char* name;           // file name, e.g. "1421.txt"
    const unsigned char* data;  // UTF-8 bytes, followed by one 0 byte
    std::size_t size;           // without that 0 byte
};

extern const File kFiles[];  // kFileCount entries, then a null entry
extern const std::size_t kFileCount;

}  // namespace lumo::model::embedded

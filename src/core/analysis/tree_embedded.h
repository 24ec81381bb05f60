#pragma once
// The setpoint-tree data files compiled into the analysis library by cmake/LumoEmbed.cmake
// (generated source, data/trees/*.txt in name order).

#include <cstddef>

namespace lumo::analysis::tree_embedded {

struct File {
    const char* name;           // file name, e.g. "TreeView1421.txt"
    const unsigned char* data;  // UTF-8 bytes, followed by one 0 byte
    std::size_t size;           // without that 0 byte
};

extern const File kFiles[];  // kFileCount entries, then a null entry
extern const std::size_t kFileCount;

}  // namespace lumo::analysis::tree_embedded

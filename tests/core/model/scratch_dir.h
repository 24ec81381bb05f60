#pragma once
// The model tests' scratch folder, and a writer for Windows-1251 text files given as UTF-8.
#include <filesystem>
#include <fstream>
#include <string_view>

#include "core/text/codepage.h"
#include "support/scratch_dir.h"

namespace lumo::model::testing {

class ScratchDir : public lumo::testing::ScratchDir {
public:
    ScratchDir() : lumo::testing::ScratchDir("lumo_model") {}
};

inline void writeBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline void writeCp1251(const std::filesystem::path& path, std::string_view utf8) {
    writeBytes(path, text::utf8ToCp1251(utf8));
}

}  // namespace lumo::model::testing

#include "cli/sheet_option.h"

#include <filesystem>
#include <system_error>

#include "core/app/path_text.h"
#include "core/reports/table_export.h"

namespace lumo::cli {

std::optional<SheetOutput> takeSheetOutput(Args& args, std::string& error) {
    const auto xls = args.option("xls");
    const auto xlsx = args.option("xlsx");
    if (!xls && !xlsx) return std::nullopt;
    if (xls && xlsx) {
        error = "give either --xls or --xlsx";
        return std::nullopt;
    }
    SheetOutput out{xls ? *xls : *xlsx, xlsx.has_value()};
    const std::filesystem::path p = app::pathFromUtf8(out.path);
    std::error_code ec;
    if (out.path.empty()) {
        error = std::string("--") + out.extension() + " needs a file name";
    } else if (!std::filesystem::is_directory(p, ec) && reports::isXlsxPath(p) != out.xlsx) {
        error = out.xlsx ? "--xlsx writes Office Open XML: name the file *.xlsx"
                         : "--xls writes the MS Excel 97 format: name the file *.xls, or use --xlsx";
    }
    if (!error.empty()) return std::nullopt;
    return out;
}

}  // namespace lumo::cli

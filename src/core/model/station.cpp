#include "core/model/station.h"

namespace lumo::model {

std::string ratedCurrentText(std::int32_t amperes) {
    if (amperes <= 999) return std::to_string(amperes);
    switch (amperes) {
    case 1000: return "1К0";
    case 1400: return "1К4";
    case 1600: return "1К6";
    case 2000: return "2К0";
    default: return {};
    }
}

std::string stationKey(const ParamTable& copy, std::uint16_t family) {
    if (is13xx(family)) return "ЗЕ02 - " + ratedCurrentText(copy.at(50, 0).value);
    if (is12xx(family)) return "ЗЕ01 - 400";
    const std::int32_t rated = copy.at(11, 12).value;
    std::string key = "ЗЕ06 - " + ratedCurrentText(rated);
    if (rated <= 999) {
        // Stations of one rated current differ by their power switches.
        const std::int32_t switches = copy.at(50, 0).value;
        if (switches == 8) key += "-1";
        else if (switches == 10) key += "-2";
    }
    return key;
}

}  // namespace lumo::model

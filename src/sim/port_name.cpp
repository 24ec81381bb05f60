// Simulated port names and the process-wide table of simulated devices.
#include <map>
#include <mutex>
#include <stdexcept>

#include "core/text/number_text.h"
#include "sim/sim.h"

namespace lumo::sim {
namespace {

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

std::optional<long> number(const std::string& text, long min, long max) {
    std::string_view digits = text;
    int base = 10;
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        base = 16;
        digits.remove_prefix(2);
    }
    const auto value = text::wholeNumber<long>(digits, base);
    if (!value || *value < min || *value > max) return std::nullopt;
    return value;
}

bool fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}

// Applies one "key=value" or "flag" option; false with a message when it is not one.
bool applyOption(DeviceConfig& deviceConfig, const std::string& key, const std::optional<std::string>& value,
                 std::string* error) {
    DeviceOptions& o = deviceConfig.options;
    auto need = [&](long min, long max) -> std::optional<long> {
        if (!value) return std::nullopt;
        return number(*value, min, max);
    };
    if (key == "address") {
        auto v = need(1, 247);
        if (!v) return fail(error, "address must be 1..247");
        o.address = static_cast<std::uint8_t>(*v);
    } else if (key == "baud") {
        auto v = need(0, 4000000);
        if (!v) return fail(error, "baud must be a speed or 0");
        o.listenBaud = static_cast<int>(*v);
    } else if (key == "lines") {
        if (value == "on") o.requiredLines = true;
        else if (value == "off") o.requiredLines = false;
        else if (value == "any") o.requiredLines = std::nullopt;
        else return fail(error, "lines must be on, off or any");
    } else if (key == "pacing" && !value) {
        o.pacing = true;
    } else if (key == "clear-delay") {
        auto v = need(0, 3600000);
        if (!v) return fail(error, "clear-delay must be milliseconds");
        o.clearDelayMs = static_cast<int>(*v);
    } else if (key == "logs") {
        auto v = need(0, 16);
        if (!v) return fail(error, "logs must be 0..16");
        o.generatedLogs = static_cast<int>(*v);
    } else if (key == "local-control" && !value) {
        o.localControl = true;
    } else if (key == "silent") {
        auto v = need(0, 1000000);
        if (!v) return fail(error, "silent must be a count");
        o.faults.silentAttempts = static_cast<int>(*v);
    } else if (key == "short" && !value) {
        o.faults.shortAnswer = true;
    } else if (key == "wrong-crc" && !value) {
        o.faults.wrongCrc = true;
    } else if (key == "exception") {
        auto v = need(0, 255);
        if (!v) return fail(error, "exception must be a code 0..255");
        o.faults.exception = static_cast<std::uint8_t>(*v);
    } else if (key == "late" && !value) {
        o.faults.late = true;
    } else if (key == "only-register") {
        auto v = need(0, 0xFFFF);
        if (!v) return fail(error, "only-register must be a register 0..0xFFFF");
        o.faults.onlyRegister = static_cast<std::uint16_t>(*v);
    } else if (key == "times") {
        auto v = need(0, 1000000);
        if (!v) return fail(error, "times must be a count");
        o.faults.times = static_cast<int>(*v);
    } else if (key == "pass-first") {
        auto v = need(0, 1000000);
        if (!v) return fail(error, "pass-first must be a count");
        o.faults.passFirst = static_cast<int>(*v);
    } else if (key == "silence-after") {
        auto v = need(0, 1000000);
        if (!v) return fail(error, "silence-after must be a count");
        o.faults.silenceAfterBlocks = static_cast<int>(*v);
    } else if (key == "mute-after") {
        auto v = need(0, 1000000);
        if (!v) return fail(error, "mute-after must be a count");
        o.faults.muteAfter = static_cast<int>(*v);
    } else if (key == "noise") {
        auto v = need(1, 1000);
        if (!v) return fail(error, "noise must be a byte count 1..1000");
        o.faults.noiseBytes = static_cast<int>(*v);
    } else if (key == "vanish" && !value) {
        o.faults.vanish = true;
    } else {
        return fail(error, "unknown option '" + key + "'");
    }
    return true;
}

struct Registry {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<Device>> devices;
};

Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

std::optional<DeviceConfig> parsePortName(const std::string& name, std::string* error) {
    if (name.rfind("sim:", 0) != 0) {
        fail(error, "not a simulated port name: " + name);
        return std::nullopt;
    }
    std::string rest = name.substr(4);
    // A log path may contain ':' (C:\...), so "log=" takes the remainder of the name.
    std::optional<std::string> logPath;
    if (const std::size_t at = rest.find(":log="); at != std::string::npos) {
        logPath = rest.substr(at + 5);
        rest.erase(at);
    }
    std::vector<std::string> parts = split(rest, ':');
    DeviceConfig deviceConfig;
    if (parts[0] == "controller") deviceConfig.kind = DeviceKind::Controller;
    else if (parts[0] == "registrator") deviceConfig.kind = DeviceKind::Registrator;
    else if (parts[0] == "key") deviceConfig.kind = DeviceKind::Key;
    else {
        fail(error, "unknown device '" + parts[0] + "' (controller, registrator or key)");
        return std::nullopt;
    }
    deviceConfig.options = defaultOptions(deviceConfig.kind);
    std::size_t i = 1;
    if (deviceConfig.kind == DeviceKind::Controller && i < parts.size() && parts[i].find('=') == std::string::npos) {
        if (auto v = number(parts[i], 1, 9999)) {
            deviceConfig.version = static_cast<std::uint16_t>(*v);
            ++i;
        }
    }
    for (; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        const std::size_t eq = part.find('=');
        const std::string key = part.substr(0, eq);
        const std::optional<std::string> value =
            eq == std::string::npos ? std::nullopt : std::optional<std::string>(part.substr(eq + 1));
        std::string why;
        if (!applyOption(deviceConfig, key, value, &why)) {
            fail(error, name + ": " + why);
            return std::nullopt;
        }
    }
    if (logPath) deviceConfig.options.logFile = *logPath;
    return deviceConfig;
}

std::vector<std::string> simPortNames() { return {"sim:controller:1421", "sim:registrator", "sim:key"}; }

std::shared_ptr<Device> deviceFor(const std::string& portName) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    if (auto it = r.devices.find(portName); it != r.devices.end()) return it->second;
    const auto deviceConfig = parsePortName(portName);
    if (!deviceConfig) return nullptr;
    std::shared_ptr<Device> device;
    try {
        device = std::make_shared<Device>(deviceConfig->kind, deviceConfig->version, deviceConfig->options);
    } catch (const std::exception&) {
        return nullptr;  // an unreadable log file: the port cannot be opened
    }
    r.devices.emplace(portName, device);
    return device;
}

void resetDevices() {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    r.devices.clear();
}

}  // namespace lumo::sim

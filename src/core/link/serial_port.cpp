// The parts of the serial port layer that do not depend on the platform: the time-outs per
// speed, the registry of non-system port schemes and the port name rules.
#include "core/link/serial_port.h"

#include "core/link/system_port.h"
#include "core/text/number_text.h"

#include <cctype>
#include <mutex>

namespace lumo::link {
namespace {

struct Scheme {
    std::string prefix;
    PortFactory factory;
    PortLister lister;
};

struct Registry {
    std::mutex mutex;
    std::vector<Scheme> schemes;  // in order of first registration
};

Registry& registry() {
    static Registry r;
    return r;
}

int roundedDiv(std::int64_t a, std::int64_t b) { return static_cast<int>((a + b / 2) / b); }

// The decimal number that is all of `text`, or -1.
int wholeNumber(std::string_view text) {
    if (text.empty() || !std::isdigit(static_cast<unsigned char>(text.front()))) return -1;
    return text::wholeNumber<int>(text).value_or(-1);
}

// The text of a port that did not open, with the reason when the system told one.
std::string openErrorText(const OpenedPort& opened) {
    std::string text = "Ошибка открытия порта: " + opened.nameUsed;
    switch (opened.failure) {
    case OpenFailure::NoSuchPort: return text + " (нет такого порта)";
    case OpenFailure::NoPermission: return text + " (нет прав доступа (группа dialout))";
    case OpenFailure::Busy: return text + " (порт занят другой программой)";
    case OpenFailure::None:
    case OpenFailure::Other: break;
    }
    return text;
}

OpenResult checked(OpenedPort opened) {
    if (opened.port) return OpenResult(std::move(opened));
    std::string text = openErrorText(opened);
    return OpenResult(Outcome::failure(Fault::PortUnavailable, std::move(text)), std::move(opened));
}

}  // namespace

ReadTimeouts ReadTimeouts::forSpeed(int speed) {
    ReadTimeouts t;
    t.totalConstantMs = 100;
    if (speed > 0) {
        t.intervalMs = roundedDiv(100000, speed) + 40;
        t.totalMultiplierMs = 2 * roundedDiv(10000, speed);
    }
    return t;
}

void registerPortScheme(const std::string& prefix, PortFactory factory) {
    registerPortScheme(prefix, std::move(factory), PortLister{});
}

void registerPortScheme(const std::string& prefix, PortFactory factory, PortLister lister) {
    Registry& r = registry();
    std::lock_guard guard(r.mutex);
    for (Scheme& s : r.schemes) {
        if (s.prefix == prefix) {
            s.factory = std::move(factory);
            s.lister = std::move(lister);
            return;
        }
    }
    r.schemes.push_back({prefix, std::move(factory), std::move(lister)});
}

OpenResult openSerialPort(const std::string& name) {
    PortFactory factory;
    {
        Registry& r = registry();
        std::lock_guard guard(r.mutex);
        std::size_t best = 0;
        for (const Scheme& s : r.schemes) {
            // The longest matching prefix wins, so "sim:" and "sim:x:" can coexist.
            if (!s.prefix.empty() && name.starts_with(s.prefix) && s.prefix.size() > best) {
                best = s.prefix.size();
                factory = s.factory;
            }
        }
    }
    if (factory) {
        // The factory runs outside the registry lock: it may take time or register more.
        OpenedPort opened;
        opened.nameUsed = name;
        opened.port = factory(name);
        if (!opened.port) opened.failure = OpenFailure::Other;
        return checked(std::move(opened));
    }
    return checked(detail::openSystemPort(name));
}

bool isSchemePortName(const std::string& name) {
    Registry& r = registry();
    std::lock_guard guard(r.mutex);
    for (const Scheme& s : r.schemes)
        if (!s.prefix.empty() && name.starts_with(s.prefix)) return true;
    return false;
}

std::vector<std::string> listSystemPortNames() { return detail::systemPortNames(); }

std::string portDeviceId(const std::string& name) {
    return isSchemePortName(name) ? std::string() : detail::systemPortDeviceId(name);
}

void setSystemPortFolder(const std::string& folder) { detail::setSystemPortFolder(folder); }

std::string systemPortFolder() { return detail::systemPortFolder(); }

std::vector<std::string> listPortNames() {
    std::vector<std::string> names = detail::systemPortNames();
    std::vector<PortLister> listers;
    {
        Registry& r = registry();
        std::lock_guard guard(r.mutex);
        for (const Scheme& s : r.schemes)
            if (s.lister) listers.push_back(s.lister);
    }
    for (const PortLister& lister : listers)
        for (std::string& n : lister()) names.push_back(std::move(n));
    return names;
}

int portNumberOf(const std::string& name) {
    if (name.size() < 4) return -1;
    for (std::size_t i = 0; i < 3; ++i)
        if (!std::isalpha(static_cast<unsigned char>(name[i]))) return -1;
    return wholeNumber(std::string_view(name).substr(3));
}

std::string systemPortName(const std::string& name) {
    if (name.size() > 3 && wholeNumber(std::string_view(name).substr(3)) >= 10) return "\\\\.\\" + name;
    return name;
}

}  // namespace lumo::link

#include "cli/options.h"

#include <algorithm>
#include <iostream>
#include <system_error>

#include "core/analysis/log_setpoints.h"
#include "core/app/path_text.h"
#include "core/text/number_text.h"

namespace lumo::cli {

std::optional<int> readPortOptions(Args& args, PortOptions& o, const std::string& what) {
    const auto ports = args.options("port");
    if (ports.size() != 1) return usageError(what + ": give exactly one --port");
    o.port = ports.front();
    if (o.port.empty()) return usageError(what + ": --port takes a port name, e.g. /dev/ttyUSB0 or COM1");
    return readLineOptions(args, o, what);
}

namespace {

bool isSlaveAddress(const std::string& text) {
    if (text.empty() || text.size() > 3) return false;
    int v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    return v >= kFirstSlaveAddress && v <= kLastSlaveAddress;
}

}  // namespace

std::optional<int> readLineOptions(Args& args, PortOptions& o, const std::string& what) {
    if (auto s = args.option("speed")) o.speed = *s;
    // The dialog turns a bad address into 1; a script would then wait 12 s at the wrong
    // slave, so here it is a usage error.
    if (auto a = args.option("address")) {
        if (!isSlaveAddress(*a))
            return usageError(what + ": --address takes a slave address from " + std::to_string(kFirstSlaveAddress) +
                              " to " + std::to_string(kLastSlaveAddress) + ", not '" + *a + "'");
        o.address = *a;
    }
    if (auto p = args.option("probe-pause")) {
        try {
            o.probePauseMs = std::stoi(*p);
        } catch (...) {
            return usageError(what + ": --probe-pause takes milliseconds");
        }
        if (o.probePauseMs < 0) return usageError(what + ": --probe-pause takes milliseconds");
    }
    o.quiet = args.flag("quiet");
    o.trace = args.flag("trace");
    return std::nullopt;
}

std::optional<int> readLocaleOption(Args& args, text::Locale& locale, const std::string& what) {
    const auto name = args.option("locale");
    if (!name) return std::nullopt;
    const auto found = text::Locale::byName(*name);
    if (!found) return usageError((what.empty() ? "" : what + ": ") + "unknown locale '" + *name + "' (ru_RU or C)");
    locale = *found;
    return std::nullopt;
}

void readSpoOption(Args& args, SpoOption& spo) {
    if (const auto file = args.option("spo")) spo.map = model::FamilyMap::fromFile(app::pathFromUtf8(*file));
}

std::optional<int> readLogFileOptions(Args& args, LogFileOptions& o, const std::string& what) {
    if (auto rc = readLocaleOption(args, o.locale, what)) return rc;
    readSpoOption(args, o.spo);
    return std::nullopt;
}

std::filesystem::path outputPath(const std::string& given, const std::string& proposedName) {
    const std::filesystem::path p = app::pathFromUtf8(given);
    std::error_code ec;
    if (std::filesystem::is_directory(p, ec)) return p / app::pathFromUtf8(proposedName);
    return p;
}

std::unique_ptr<eventlog::ListDocument> openLogDocument(const std::string& file, const eventlog::OpenOptions& options) {
    auto opened = eventlog::ListDocument::open(app::pathFromUtf8(file), options);
    const Outcome result = opened.outcome();
    auto doc = std::move(opened).value();
    if (!doc) std::cerr << eventlog::loadErrorMessage(result.fault(), file) << "\n";
    return doc;
}

std::optional<eventlog::EventTime> parsePickerDateTime(const std::string& text) {
    if (auto t = analysis::parseDateTimeText(text, text::Locale::ruRU())) return t;
    return analysis::parseDateTimeText(text, text::Locale::C());
}

std::optional<std::uint32_t> parseLineNumber(const std::string& text) {
    if (text.empty() || text.size() > 9 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return text::wholeNumber<std::uint32_t>(text);
}

bool evaluateLogSetpointsAt(analysis::LogSetpoints& page, eventlog::EventListModel& list,
                            const std::optional<eventlog::EventTime>& at, const std::optional<std::uint32_t>& number) {
    if (at) {
        page.setPickerTime(*at);
        page.setMode(analysis::EvaluationMode::Date);
        page.refresh();
        return true;
    }
    if (!number) {
        page.showFullLog();
        return true;
    }
    std::optional<std::size_t> found;
    for (std::size_t l = 0; l < list.lineCount() && !found; ++l)
        if (list.lineNumber(list.eventIndex(l)) == *number) found = l;
    if (!found) {
        std::cerr << "lumo-cli: the list has no line № " << *number << "\n";
        return false;
    }
    list.clickLine(*found);
    page.pickLine(*found);
    page.setMode(analysis::EvaluationMode::Line);
    return true;
}

}  // namespace lumo::cli

#pragma once
// Small logs for the tests of the setpoints carried in a log, laid out byte by byte
// (fls_builder.h): records one minute apart from 10 May 2010 10:00:00, the log header, when
// asked for, first in the file and so last in `EventList`. The page is opened without
// description files, so the factory values are those of the family tables.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/analysis/log_setpoints.h"
#include "core/eventlog/fls_builder.h"
#include "core/eventlog/list_model.h"
#include "core/eventlog/loader.h"

namespace log_setpoints_test {

using fls_test::ImageBuilder;
using fls_test::Stamp;

inline const Stamp kBase{2010, 5, 10, 10, 0, 0};

// The time of the k-th record: kBase + k minutes.
inline Stamp at(int k) { return kBase.plusSeconds(60 * k); }
inline std::int64_t secondsAt(int k) {
    const Stamp s = at(k);
    return lumo::eventlog::EventTime{s.year, s.month, s.day, s.hour, s.minute, s.second}.toSeconds();
}

// Appends records one minute apart.
class Records {
public:
    explicit Records(ImageBuilder& b) : m_b(b) {}
    Records& write(int g, int p, int value) {
        m_b.write(g, p, static_cast<std::uint16_t>(value), at(m_k++));
        return *this;
    }
    Records& change(int g, int p, int value, int previous) {
        m_b.write26(g, p, static_cast<std::uint16_t>(value), static_cast<std::uint16_t>(previous), at(m_k++));
        return *this;
    }
    Records& start() {
        m_b.record(0x03, at(m_k++).withSource(1));
        return *this;
    }
    Records& stop() {
        m_b.record(0x13, at(m_k++).withSource(1));
        return *this;
    }
    int count() const { return m_k; }

private:
    ImageBuilder& m_b;
    int m_k = 0;
};

// A loaded log, its list (with the given snapshot block hidden) and the page.
struct Opened {
    lumo::eventlog::LoadedLog log;
    std::unique_ptr<lumo::eventlog::EventListModel> list;
    std::unique_ptr<lumo::analysis::LogSetpoints> page;
};

inline const lumo::model::DescriptionFiles& noDescriptions() {
    static const lumo::model::DescriptionFiles files;
    return files;
}

inline std::unique_ptr<Opened> open(std::vector<std::uint8_t> image, lumo::model::SnapshotSetting block = {},
                                    const lumo::model::DescriptionFiles* descriptions = &noDescriptions()) {
    auto o = std::make_unique<Opened>();
    if (!o->log.loadImage(std::move(image))) return nullptr;
    o->list = std::make_unique<lumo::eventlog::EventListModel>(o->log, block);
    lumo::analysis::LogSetpointsOptions options;
    options.descriptions = descriptions;
    o->page = std::make_unique<lumo::analysis::LogSetpoints>(*o->list, options);
    return o;
}

}  // namespace log_setpoints_test

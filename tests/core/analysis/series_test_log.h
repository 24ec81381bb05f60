#pragma once
// Small hand-built logs for the graph tests: a first record naming the version (a write of
// (3, 0)), then records at given times of 1 March 2010 with given payload words, opened as
// the viewer opens a file (by default without the summary mode, so each row holds only what
// its record carries; numbers in the neutral locale, "." as separator).

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "core/analysis/series_builder.h"
#include "core/eventlog/fls_builder.h"
#include "core/eventlog/list_document.h"
#include "core/eventlog/record.h"

namespace series_test {

// Seconds since 2000-01-01 of 1 March 2010 at h:m:s.
inline std::int64_t hms(int h, int m = 0, int s = 0) {
    return lumo::eventlog::EventTime{2010, 3, 1, h, m, s}.toSeconds();
}
inline std::int64_t ms(int h, int m = 0, int s = 0) { return hms(h, m, s) * 1000; }

inline fls_test::Stamp stampOf(std::int64_t seconds, int source = 0) {
    const auto t = lumo::eventlog::EventTime::fromSeconds(seconds);
    return fls_test::Stamp{t.year, t.month, t.day, t.hour, t.minute, t.second, source};
}

class LogBuilder {
public:
    // The version record at 09:00:00.
    explicit LogBuilder(std::uint16_t version) { m_b.write(3, 0, version, stampOf(hms(9))); }

    LogBuilder& start(std::int64_t t, int source) {
        m_b.record(0x03, stampOf(t, source));
        return *this;
    }
    LogBuilder& stop(std::int64_t t, int source) {
        m_b.record(0x13, stampOf(t, source));
        return *this;
    }
    LogBuilder& write(int g, int p, std::uint16_t v, std::int64_t t) {
        m_b.write(g, p, v, stampOf(t));
        return *this;
    }
    LogBuilder& write26(int g, int p, std::uint16_t v, std::uint16_t previous, std::int64_t t) {
        m_b.write26(g, p, v, previous, stampOf(t));
        return *this;
    }
    // A measurement record whose payload words start at offset 5.
    LogBuilder& values(std::uint8_t code, std::int64_t t, std::vector<int> words) { return put(code, t, 5, words); }
    // A protective stop: stop codes at bytes 5 and 6, words from offset 7.
    LogBuilder& protectiveStop(std::uint8_t code, std::int64_t t, std::vector<int> words, std::uint8_t first = 1) {
        const std::size_t at = m_b.record(code, stampOf(t), {first, 0});
        fill(at, code, 7, words);
        return *this;
    }
    // A log header read at t (values 100 + k in its 15 words).
    LogBuilder& header(std::int64_t t, std::uint16_t version) {
        fls_test::ImageBuilder h;
        h.header(static_cast<std::int16_t>(version), stampOf(t));
        m_b.bytes.insert(m_b.bytes.begin(), h.bytes.begin(), h.bytes.end());
        return *this;
    }

    // The image as a file would hold it.
    std::vector<std::uint8_t> image() const {
        std::vector<std::uint8_t> image = m_b.bytes;
        image.resize(image.size() + 64, 0);
        return image;
    }

    std::unique_ptr<lumo::eventlog::ListDocument> open(bool summary = false,
                                                       lumo::text::Locale locale = lumo::text::Locale::C()) {
        lumo::eventlog::OpenOptions o;
        o.locale = locale;
        o.summary = summary;
        auto opened = lumo::eventlog::ListDocument::openImage(image(), o);
        const lumo::Outcome r = opened.outcome();
        auto doc = std::move(opened).value();
        EXPECT_TRUE(r);
        return doc;
    }

private:
    LogBuilder& put(std::uint8_t code, std::int64_t t, std::size_t first, const std::vector<int>& words) {
        const std::size_t at = m_b.record(code, stampOf(t));
        fill(at, code, first, words);
        return *this;
    }
    void fill(std::size_t at, std::uint8_t code, std::size_t first, const std::vector<int>& words) {
        const std::size_t len = 2u * (code & 0x0Fu);
        for (std::size_t k = 0; k < words.size() && first + 2 * k + 2 < len; ++k)
            m_b.put16(at + first + 2 * k, static_cast<std::uint16_t>(words[k]));
        m_b.sealRecord(at, len);
    }

    fls_test::ImageBuilder m_b;
};

inline lumo::analysis::SeriesSource sourceOf(const lumo::eventlog::ListDocument& d) {
    return lumo::analysis::SeriesSource{d.log(), d.rows(), d.history(), d.locale(), d.summary()};
}

// The points a box of the log's family draws over an interval.
inline std::vector<lumo::analysis::ChartPoint> pointsOf(const lumo::eventlog::ListDocument& d, int box,
                                                        std::int64_t start, std::int64_t end) {
    const auto b = lumo::analysis::chartBox(box, d.log().version(), d.log().family());
    EXPECT_TRUE(b.has_value());
    if (!b) return {};
    return lumo::analysis::seriesPoints(sourceOf(d), *b, {start, end});
}

}  // namespace series_test

#include "core/setpoints/table_model_io.h"

#include "core/model/family_map.h"

namespace lumo::setpoints {
namespace {

std::vector<SetpointRow> rowsAt(const TableModel& model, const std::vector<std::size_t>& positions) {
    std::vector<SetpointRow> out;
    out.reserve(positions.size());
    for (std::size_t i : positions) out.push_back(model.rows()[i]);
    return out;
}

// The rows of the positions whose value was read: a mark on any other is never written.
std::vector<std::size_t> readPositions(const TableModel& model, const std::vector<std::size_t>& positions) {
    std::vector<std::size_t> out;
    for (std::size_t i : positions)
        if (model.cellRead(model.rows()[i].cell)) out.push_back(i);
    return out;
}

std::vector<std::size_t> allPositions(const TableModel& model) {
    std::vector<std::size_t> out(model.rows().size());
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = i;
    return out;
}

}  // namespace

std::vector<std::size_t> writtenRowPositions(const TableModel& model, WriteScope scope) {
    std::vector<std::size_t> out;
    for (std::size_t i : model.scopeRowPositions(scope)) {
        const int cell = model.rows()[i].cell;
        if (model.cellWritable(cell) && model.table().cell(cell).write == 1) out.push_back(i);
    }
    return out;
}

Result<std::optional<TableModel>> openModelFromController(link::Link& link, const text::Locale& locale) {
    const auto version = link::readFirmwareVersion(link);
    if (!version) return Outcome::failure(Fault::NoAnswer, kOpenRefusedText);
    const auto family = model::familyOf(*version);
    if (!family || *family == 1403) return Outcome::failure(Fault::Unsupported, kOpenRefusedText);
    auto m = TableModel::ForVersion(*version, model::familyMap(), locale);
    if (!m) return Outcome::failure(Fault::Unsupported, kOpenRefusedText);
    const auto read = readIntoModel(link, *m, true);
    return {read.outcome(), std::move(m)};
}

Result<ReadCount> readIntoModel(link::Link& link, TableModel& model, bool reset, const std::atomic<bool>* stop) {
    auto result = readAll(link, model.table(), model.family(), model.version(), model.rows(), reset, stop);
    model.setCellsRead(cellsReadByReadAll(model.family(), model.version()));
    if (result.ok()) model.showDateTime();
    if (result.ok() && reset) {
        model.setCaption(kControllerCaption);
        model.setStatusText({});
        model.setHighlight(std::nullopt);
    }
    return result;
}

Result<WriteStart> startWrite(link::Link& link, TableModel& model, WriteScope scope) {
    WriteStart start;
    start.scope = scope;
    start.ignoredMarks = ignoredMarks(model.table(), rowsAt(model, readPositions(model, allPositions(model))));
    if (!model.currentTab()) return start;
    // A target the register cannot hold stops the write before anything is sent, with the
    // row shown: sent as its low 16 bits it would read back as written.
    const auto positions = readPositions(model, model.scopeRowPositions(scope));
    if (const auto targets = checkMarkedTargets(model.table(), rowsAt(model, positions), model.locale()); !targets) {
        start.refusedRow = positions[targets.value()];
        model.setHighlight(start.refusedRow);
        return {targets.outcome(), std::move(start)};
    }
    const auto controller = checkBeforeWrite(link, model.version());
    start.controllerVersion = controller.value();
    if (!controller) return {controller.outcome(), std::move(start)};
    model.setStatusText({});
    model.setHighlight(std::nullopt);
    start.pending = pendingList(model.table(), rowsAt(model, positions));
    start.options = model.writeOptions();
    start.version = model.version();
    start.state = start.pending.empty() ? WriteStart::State::NothingMarked : WriteStart::State::Ready;
    return start;
}

Result<bool> finishModelWrite(link::Link& link, TableModel& model, const Result<WriteReport>& write, WriteScope scope) {
    model.setStatusText(writeResultText(write.outcome()));
    const auto positions = model.scopeRowPositions(scope);
    const auto finish = finishWrite(link, model.table(), model.family(), model.version(), rowsAt(model, positions),
                                    model.rows(), model.writeOptions(), write);
    model.setHighlight(finish->highlight ? std::optional(positions[*finish->highlight]) : std::nullopt);
    if (finish->reread && finish.ok()) model.showDateTime();
    return {finish.outcome(), finish->reread};
}

}  // namespace lumo::setpoints

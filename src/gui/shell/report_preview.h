#pragma once
// The print command's preview: for each report, one after the other, a modal print
// preview (QPrintPreviewDialog) that prints on the chosen printer and, from its tool bar,
// saves the report as PDF ("Сохранить в PDF"). Without a printer installed, the reports
// that say so warn first (kNoPrinterMessage, titled with the main window's caption) and
// the preview still shows: it needs no printer.
//
// The reports are computed before (in the core); the preview only paints them. Tests
// replace the modal run of each dialog (setPreviewRunner) and the printer check.

#include <QString>

#include <functional>
#include <vector>

#include "core/reports/printed_report.h"

class QPrintPreviewDialog;
class QWidget;

namespace lumo::gui {

// Shows the previews in order; returns when the last one is closed.
void previewReports(QWidget* parent, const std::vector<reports::PrintedReport>& reports);

// Runs one preview dialog (default: exec()).
using PreviewRunner = std::function<void(QPrintPreviewDialog& dialog, const reports::PrintedReport& report)>;
void setPreviewRunner(PreviewRunner runner);
// Whether a printer is installed (default: the system's printer list); tests replace it.
void setPrinterCheck(std::function<bool()> check);

// The tool-bar action's text.
inline constexpr const char* kSavePdfText = "Сохранить в PDF";

}  // namespace lumo::gui

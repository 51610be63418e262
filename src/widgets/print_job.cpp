/*
 * Runs printouts page by page while a wait window reports progress and can cancel. Output to a PDF
 * file is written by a QPdfWriter in a thread of its own; output to a real printer is painted in
 * steps on the calling thread. Both paths make the printout through the PrintoutOn function and
 * drive it by Step until that returns false. A PageRangePrintout needs its pages set and its
 * painter begun before the first step paints.
 */
#include "widgets/print_job.h"

#include <QFileInfo>
#include <QPdfWriter>
#include <QPrinter>
#include <algorithm>

#include "components/pdf_text.h"
#include "platform/error.h"
#include "platform/files.h"

namespace widgets {
namespace {

/// False when stopped. The file is written unnamed where the system can, and takes its name, replacing a
/// file of that name, only once complete: a stop, a failure or a kill leaves neither a half PDF nor a
/// stray file beside it.
bool WritePdf(const PdfFile& settings, const PrintoutOn& makePrintout, const std::stop_token& stop,
              WorkProgress& progress) {
    platform::AtomicFile pdf(settings.path);
    components::DrawnFonts drawn;
    {
        // The block ends the printout and then the writer before the text is mended, so by then
        // the PDF is written out in full.
        QPdfWriter writer(&pdf.Device());
        writer.setPageLayout(settings.layout);
        writer.setResolution(settings.resolution);
        writer.setTitle(settings.title);
        writer.setCreator(settings.creator);
        const std::unique_ptr<PagedPrintout> printout = makePrintout(writer);
        while (printout->Step(progress)) {
            BetweenBackgroundSteps(stop);
            if (stop.stop_requested()) {
                // Leaves without Commit, so the file never takes its name.
                return false;
            }
        }
        // Taken out here because the printout does not outlive the block.
        drawn = printout->Drawn().Glyphs();
    }
    components::MendPdfText(pdf, drawn);
    pdf.Commit();
    return true;
}

}  // namespace

PageRangePrintout::PageRangePrintout(QPagedPaintDevice& device, QString refusal)
    : device_(device), refusal_(std::move(refusal)) {}

PageRangePrintout::~PageRangePrintout() {
    if (painter_.isActive()) {
        painter_.end();
    }
}

void PageRangePrintout::SetPages(int from, int to, int count) {
    const bool all = from == 0;
    // Turns the range into indexes from 0: pages 3 to 9 of 5 become 2 to 4. Page 6 of 5 gives 5 to
    // 4, and a count of 0 gives 0 to -1; both are empty and refused.
    first_ = all ? 0 : from - 1;
    last_ = (all ? count : std::min(to, count)) - 1;
    next_ = first_;
    Require(first_ <= last_);
}

void PageRangePrintout::Begin() {
    Require(painter_.begin(&device_));
}

void PageRangePrintout::Require(bool done) const {
    if (!done) {
        throw platform::Error(refusal_);
    }
}

bool PageRangePrintout::Step(WorkProgress& progress) {
    if (next_ > last_) {
        return false;
    }
    progress.maximum = last_ - first_ + 1;
    // The device starts with a page open, so a new one is asked for only between pages; otherwise
    // a blank sheet would come first.
    if (next_ > first_) {
        Require(device_.newPage());
    }
    PaintPage(next_);
    progress.position = ++next_ - first_;
    // The call that paints the last page also ends the painter and returns false. A further call
    // returns false at once.
    if (next_ <= last_) {
        return true;
    }
    Require(painter_.end());
    return false;
}

QString PagesDone(const QString& doing, const WorkProgress& progress) {
    return doing + QString(" 第 %1 頁，共 %2 頁").arg(progress.position.load()).arg(progress.maximum.load());
}

bool PrintPdfInBackground(BackgroundWork& work, const WorkWindow& window, const PdfFile& pdf,
                          const PrintoutOn& printout) {
    PdfFile settings = pdf;
    // Made absolute before the thread starts, so that a later change of the working directory
    // cannot redirect the file.
    settings.path = QFileInfo(pdf.path).absoluteFilePath();
    bool written = false;
    work.RunInThread(window, [&](const std::stop_token& stop, WorkProgress& progress) {
        written = WritePdf(settings, printout, stop, progress);
    });
    return written;
}

bool PrintInBackground(BackgroundWork& work, const WorkWindow& window, QPrinter& printer,
                       const PrintoutOn& printout) {
    // Here the printer only supplies its settings; nothing is painted on it.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        return PrintPdfInBackground(work, window,
                                    {.path = printer.outputFileName(),
                                     .layout = printer.pageLayout(),
                                     .resolution = printer.resolution(),
                                     .title = printer.docName(),
                                     .creator = printer.creator()},
                                    printout);
    }
    std::unique_ptr<PagedPrintout> pages = printout(printer);
    const bool finished =
        work.RunInSteps(window, [&](WorkProgress& progress) { return pages->Step(progress); });
    if (!finished) {
        // Must come before the printout is destroyed: ending its painter would complete the print
        // job instead of withdrawing it.
        printer.abort();
    }
    pages.reset();
    return finished;
}

}  // namespace widgets

#include "widgets/text_print_job.h"

#include "widgets/print_job.h"
#include "widgets/text_printing.h"

namespace widgets {
namespace {

QString PrintingText(const WorkProgress& progress) {
    if (!LinePrinter::CountsPages(progress) || progress.position == 0) {
        return "列印排版中…";
    }
    return QString("列印中… 第 %1 頁，共 %2 頁").arg(progress.position.load()).arg(progress.maximum.load());
}

}  // namespace

bool PrintInBackground(BackgroundWork& work, QPrinter& printer, PrintedLines& lines, const QFont& font) {
    const WorkWindow window{.showAfter = std::chrono::milliseconds(0), .text = PrintingText};
    return PrintInBackground(work, window, printer, [&](QPagedPaintDevice& device) {
        return std::make_unique<LinePrinter>(device, lines, font);
    });
}

}  // namespace widgets

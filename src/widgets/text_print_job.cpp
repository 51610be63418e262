#include "widgets/text_print_job.h"

#include <QFileInfo>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryFile>

#include "components/pdf_text.h"
#include "platform/error.h"
#include "platform/files.h"
#include "widgets/text_printing.h"

namespace widgets {
namespace {

QString PrintingText(const WorkProgress& progress) {
    if (!LinePrinter::CountsPages(progress) || progress.position == 0) {
        return "列印排版中…";
    }
    return QString("列印中… 第 %1 頁，共 %2 頁").arg(progress.position.load()).arg(progress.maximum.load());
}

/// What a PDF is written with: the printer's paper, resolution and title.
struct PdfSettings {
    QString target;
    QPageLayout layout;
    int resolution = 0;
    QString title;
    QString creator;
};

/// The complete PDF, closed, takes its name, replacing a file of that name.
void FinishPdf(QTemporaryFile& pdf, const QString& target, const components::DrawnFonts& drawn) {
    pdf.close();
    components::MendPdfText(pdf.fileName(), drawn);
    platform::MoveFile(pdf.fileName(), target);
    pdf.setAutoRemove(false);
}

/// False when stopped.
bool WritePdf(const PdfSettings& settings, PrintedLines& lines, const QFont& font,
              const std::stop_token& stop, WorkProgress& progress) {
    QTemporaryFile pdf(settings.target + ".XXXXXX");
    if (!pdf.open()) {
        throw platform::FileError(QString("無法寫入檔案「%1」：%2").arg(settings.target, pdf.errorString()));
    }
    components::DrawnFonts drawn;
    {
        QPdfWriter writer(&pdf);
        writer.setPageLayout(settings.layout);
        writer.setResolution(settings.resolution);
        writer.setTitle(settings.title);
        writer.setCreator(settings.creator);
        LinePrinter printer(writer, lines, font);
        while (printer.Step(progress)) {
            BetweenBackgroundSteps(stop);
            if (stop.stop_requested()) {
                return false;
            }
        }
        drawn = printer.Drawn().Glyphs();
    }
    FinishPdf(pdf, settings.target, drawn);
    return true;
}

}  // namespace

bool PrintInBackground(BackgroundWork& work, QPrinter& printer, PrintedLines& lines, const QFont& font) {
    const WorkWindow window{.showAfter = std::chrono::milliseconds(0), .text = PrintingText};
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        const PdfSettings settings{.target = QFileInfo(printer.outputFileName()).absoluteFilePath(),
                                   .layout = printer.pageLayout(),
                                   .resolution = printer.resolution(),
                                   .title = printer.docName(),
                                   .creator = printer.creator()};
        bool written = false;
        work.RunInThread(window, [&](const std::stop_token& stop, WorkProgress& progress) {
            written = WritePdf(settings, lines, font, stop, progress);
        });
        return written;
    }
    auto pages = std::make_unique<LinePrinter>(printer, lines, font);
    const bool finished =
        work.RunInSteps(window, [&](WorkProgress& progress) { return pages->Step(progress); });
    if (!finished) {
        printer.abort();
    }
    pages.reset();
    return finished;
}

}  // namespace widgets

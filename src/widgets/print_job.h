#pragma once

#include <QPageLayout>
#include <QPainter>
#include <QString>
#include <functional>
#include <memory>

#include "widgets/background_work.h"
#include "widgets/drawn_text.h"

class QPagedPaintDevice;
class QPrinter;

namespace widgets {

/// A printout painted on a paged device a piece at each step, so that a window stays alive between them.
class PagedPrintout {
public:
    virtual ~PagedPrintout() = default;
    /// Paints the next piece; false once every page is painted.
    virtual bool Step(WorkProgress& progress) = 0;
    /// What the painted pages drew, for the text of a PDF.
    virtual const DrawnText& Drawn() const = 0;
};

/// Paints a range of pages, one at each step: what differs between printouts is how a page is painted.
class PageRangePrintout : public PagedPrintout {
public:
    ~PageRangePrintout() override;
    PageRangePrintout(const PageRangePrintout&) = delete;
    PageRangePrintout& operator=(const PageRangePrintout&) = delete;

    bool Step(WorkProgress& progress) final;
    const DrawnText& Drawn() const final { return drawn_; }

protected:
    /// Throws platform::Error with `refusal` wherever the device refuses.
    PageRangePrintout(QPagedPaintDevice& device, QString refusal);
    /// Of `count` pages, those from `from` to `to`, counted from 1 as a printer's, or every page when `from`
    /// is 0. A range that holds no page is refused.
    void SetPages(int from, int to, int count);
    void Begin();
    void Require(bool done) const;
    /// Paints the page at `index`, counted from 0, on the painter, and adds what it drew.
    virtual void PaintPage(int index) = 0;

    QPagedPaintDevice& device_;
    QPainter painter_;
    DrawnText drawn_;

private:
    QString refusal_;
    int first_ = 0;
    int last_ = -1;
    int next_ = 0;
};

/// `doing`, then how many of how many pages are painted: "列印中… 第 3 頁，共 40 頁".
QString PagesDone(const QString& doing, const WorkProgress& progress);

/// Makes the printout on the device that it is to be painted on.
using PrintoutOn = std::function<std::unique_ptr<PagedPrintout>(QPagedPaintDevice&)>;

/// A PDF file to print to, and what it is written with.
struct PdfFile {
    QString path;
    QPageLayout layout;
    int resolution = 1200;
    QString title;
    QString creator;
};

/// Paints the printout into the PDF file in a thread of its own while the wait window tells how far it has
/// come and offers to cancel. The file is written in its folder without a name (platform::AtomicFile), and
/// takes its own only once it is complete: a cancelled, failed or killed print leaves the earlier file, if
/// any, and no other behind.
/// The printout may read nothing that the window's thread changes. False when cancelled.
bool PrintPdfInBackground(BackgroundWork& work, const WorkWindow& window, const PdfFile& pdf,
                          const PrintoutOn& printout);

/// Prints as the printer is set up: to a PDF file as above, or on the printer from this thread, a step at a
/// time with the window kept alive between them; a cancelled print is withdrawn. False when cancelled.
bool PrintInBackground(BackgroundWork& work, const WorkWindow& window, QPrinter& printer,
                       const PrintoutOn& printout);

}  // namespace widgets

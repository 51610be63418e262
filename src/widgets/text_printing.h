#pragma once

#include <QFont>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QStringList>
#include <memory>
#include <optional>

#include "widgets/background_work.h"
#include "widgets/drawn_text.h"
#include "widgets/print_job.h"

namespace widgets {

/// The lines to print, read from the first one on, as often as the printing needs.
class PrintedLines {
public:
    virtual ~PrintedLines() = default;
    /// Starts again from the first line.
    virtual void Rewind() = 0;
    /// False after the last line.
    virtual bool Next(QString& line) = 0;
    /// How far the reading has come, and how far it goes, in any unit.
    virtual int64_t Position() const = 0;
    virtual int64_t Size() const = 0;
};

/// Lines held in a list.
std::unique_ptr<PrintedLines> LinesOf(QStringList lines);

/// Prints the lines one below the other, a page at each step, so that printing can keep a window alive.
/// A portrait page turns across when the longest line would not fit it, and the font shrinks until that
/// line fits, but never below 7 points: a line that is still too long goes on in the next printed lines,
/// indented. The page keeps inside what the printer can print, and at least 6 mm off each edge of the paper
/// of a PDF. Throws when the device cannot be printed on.
class LinePrinter : public PagedPrintout {
public:
    LinePrinter(QPagedPaintDevice& device, PrintedLines& lines, const QFont& font);
    ~LinePrinter() override;
    Q_DISABLE_COPY_MOVE(LinePrinter)

    /// Does the next piece of the work; false when every page is printed.
    bool Step(WorkProgress& progress) override;
    /// The number of pages, once the lines are laid out.
    int64_t PageCount() const { return pageCount_; }
    /// Whether the progress that `Step` reported counts pages printed of all pages; before, it counts the
    /// lines being laid out.
    static bool CountsPages(const WorkProgress& progress);
    /// What the printed pages drew.
    const DrawnText& Drawn() const override { return drawn_; }

private:
    enum class Stage { Measure, Count, Print, Done };

    bool Measure(WorkProgress& progress);
    bool Count(WorkProgress& progress);
    void Begin();
    bool PrintPage(WorkProgress& progress);
    /// The next printed line: a line, or the rest of one that was too wide.
    bool NextPiece(QString& piece);
    int64_t PiecesOf(const QString& line);

    QPagedPaintDevice& device_;
    PrintedLines& lines_;
    QFont font_;
    QPainter painter_;
    std::unique_ptr<class CharacterWidths> widths_;
    Stage stage_ = Stage::Measure;
    double widest_ = 1;
    double widestEstimate_ = 0;
    double scale_ = 1;
    double pageWidth_ = 0;
    double lineHeight_ = 0;
    int linesPerPage_ = 1;
    int64_t pieceCount_ = 0;
    int64_t pageCount_ = 0;
    int64_t page_ = 0;
    QStringList pending_;  ///< The pieces of a wide line that are still to print.
    DrawnText drawn_;
};

/// Prints all the lines at once.
void PrintLines(QPagedPaintDevice& device, const QStringList& lines, const QFont& font);

}  // namespace widgets

#include "widgets/text_printing.h"

#include <QFontInfo>
#include <QPdfWriter>
#include <QPrinter>
#include <cmath>
#include <vector>

#include "platform/error.h"

namespace widgets {
namespace {

constexpr double kSmallestPoints = 7;
constexpr double kLineSpacing = 1.2;
constexpr double kPointsPerInch = 72;
constexpr double kMillimetresPerInch = 25.4;
/// A PDF is printed on whatever printer its reader has: none prints to the very edge. Its text stays at
/// least 6 mm off; the margin is set a little wider, since the page's origin falls on whole dots of the
/// device, which can take a margin of exactly 6 mm to 5.99.
constexpr double kPdfMarginMillimetres = 7;
/// Starts the rest of a line that is too long for the page, so that it reads as the same line.
constexpr char kContinuation[] = "    ";
/// Lines measured in one step.
constexpr int kLinesPerStep = 4096;
/// How much the quick width of a line may miss its width as laid out; a line that comes this near the
/// widest, or the page's width, is laid out to be sure.
constexpr double kEstimateTolerance = 0.99;

void Require(bool printed) {
    if (!printed) {
        throw platform::Error("無法列印，請檢查印表機設定。");
    }
}

class ListedLines : public PrintedLines {
public:
    explicit ListedLines(QStringList lines) : lines_(std::move(lines)) {}
    void Rewind() override { next_ = 0; }
    bool Next(QString& line) override {
        if (next_ == lines_.size()) {
            return false;
        }
        line = lines_[next_++];
        return true;
    }
    int64_t Position() const override { return next_; }
    int64_t Size() const override { return lines_.size(); }

private:
    QStringList lines_;
    qsizetype next_ = 0;
};

/// The length of the longest start of `line` that fits `width`, at least one character.
qsizetype FittingLength(const QFontMetricsF& metrics, const QString& line, double width) {
    qsizetype fits = 1;
    qsizetype tooLong = line.size() + 1;
    while (tooLong - fits > 1) {
        const qsizetype middle = (fits + tooLong) / 2;
        (metrics.horizontalAdvance(line.left(middle)) <= width ? fits : tooLong) = middle;
    }
    if (fits < line.size() && line[fits - 1].isHighSurrogate()) {
        --fits;
    }
    return std::max<qsizetype>(fits, 1);
}

/// Breaks a line that is wider than `width` into pieces that fit, each after the first indented.
QStringList Wrapped(const QFontMetricsF& metrics, QString rest, double width) {
    QStringList pieces;
    while (metrics.horizontalAdvance(rest) > width) {
        const qsizetype length = FittingLength(metrics, rest, width);
        pieces << rest.left(length);
        rest = kContinuation + rest.mid(length);
    }
    pieces << rest;
    return pieces;
}

/// Every edge at least `least` away.
QMarginsF AtLeast(const QMarginsF& margins, const QMarginsF& least) {
    return {std::max(margins.left(), least.left()), std::max(margins.top(), least.top()),
            std::max(margins.right(), least.right()), std::max(margins.bottom(), least.bottom())};
}

bool IsPdf(const QPagedPaintDevice& device) {
    const auto* printer = dynamic_cast<const QPrinter*>(&device);
    return dynamic_cast<const QPdfWriter*>(&device) ||
           (printer && printer->outputFormat() == QPrinter::PdfFormat);
}

/// Keeps the page inside what the printer can print, and a PDF's off the paper's edges.
void KeepOffTheEdges(QPagedPaintDevice& device) {
    QPageLayout layout = device.pageLayout();
    layout.setUnits(QPageLayout::Point);
    QMarginsF margins = AtLeast(layout.margins(), layout.minimumMargins());
    if (IsPdf(device)) {
        const double least = kPdfMarginMillimetres * kPointsPerInch / kMillimetresPerInch;
        margins = AtLeast(margins, QMarginsF(least, least, least, least));
    }
    if (margins != layout.margins()) {
        device.setPageMargins(margins, QPageLayout::Point);
    }
}

}  // namespace

/// The widths of characters, looked up once each: a line's width is then a sum, which for a list of
/// characters one beside the other is what laying the line out gives.
class CharacterWidths {
public:
    explicit CharacterWidths(const QFontMetricsF& metrics) : metrics_(metrics), widths_(1 << 16, -1) {}

    double Of(const QString& line) {
        double width = 0;
        for (qsizetype index = 0; index < line.size(); ++index) {
            const char16_t unit = line[index].unicode();
            if (QChar::isHighSurrogate(unit) && index + 1 < line.size()) {
                width += metrics_.horizontalAdvance(line.mid(index++, 2));
                continue;
            }
            double& known = widths_[unit];
            if (known < 0) {
                known = metrics_.horizontalAdvance(QChar(unit));
            }
            width += known;
        }
        return width;
    }

private:
    QFontMetricsF metrics_;
    std::vector<double> widths_;
};

std::unique_ptr<PrintedLines> LinesOf(QStringList lines) {
    return std::make_unique<ListedLines>(std::move(lines));
}

LinePrinter::LinePrinter(QPagedPaintDevice& device, PrintedLines& lines, const QFont& font)
    : device_(device), lines_(lines), font_(font) {
    font_.setPointSizeF(QFontInfo(font_).pointSizeF());  // a size in screen pixels would print tiny
    KeepOffTheEdges(device_);
    widths_ = std::make_unique<CharacterWidths>(QFontMetricsF(font_, &device_));
    lines_.Rewind();
}

LinePrinter::~LinePrinter() {
    if (painter_.isActive()) {
        painter_.end();
    }
}

bool LinePrinter::Step(WorkProgress& progress) {
    switch (stage_) {
        case Stage::Measure:
            return Measure(progress);
        case Stage::Count:
            return Count(progress);
        case Stage::Print:
            return PrintPage(progress);
        case Stage::Done:
            break;
    }
    return false;
}

/// Finds the widest line, laying out only those that the quick measure puts near it.
bool LinePrinter::Measure(WorkProgress& progress) {
    const QFontMetricsF metrics(font_, &device_);
    QString line;
    for (int read = 0; read < kLinesPerStep; ++read) {
        if (!lines_.Next(line)) {
            Begin();
            return true;
        }
        const double estimate = widths_->Of(line);
        widestEstimate_ = std::max(widestEstimate_, estimate);
        if (estimate >= kEstimateTolerance * widestEstimate_) {
            widest_ = std::max(widest_, metrics.horizontalAdvance(line));
        }
    }
    progress.position = lines_.Position();
    progress.maximum = 2 * lines_.Size();
    return true;
}

/// Turns the page when the widest line needs it, and sets the scale at which every line is printed.
void LinePrinter::Begin() {
    const QPageLayout layout = device_.pageLayout();
    const double widestPoints = widest_ * kPointsPerInch / device_.logicalDpiX();
    if (layout.orientation() == QPageLayout::Portrait &&
        widestPoints > layout.paintRect(QPageLayout::Point).width()) {
        device_.setPageOrientation(QPageLayout::Landscape);
    }
    Require(painter_.begin(&device_));
    painter_.setFont(font_);
    const double fitting = device_.width() / widest_;
    scale_ = std::max(kSmallestPoints / font_.pointSizeF(), std::min(1.0, fitting));
    painter_.scale(scale_, scale_);
    pageWidth_ = device_.width() / scale_;
    lineHeight_ = kLineSpacing * QFontInfo(painter_.font()).pixelSize();
    linesPerPage_ = std::max(1, static_cast<int>(device_.height() / scale_ / lineHeight_) - 1);
    lines_.Rewind();
    stage_ = Stage::Count;
}

int64_t LinePrinter::PiecesOf(const QString& line) {
    if (widths_->Of(line) <= kEstimateTolerance * pageWidth_) {
        return 1;
    }
    return Wrapped(painter_.fontMetrics(), line, pageWidth_).size();
}

/// Counts the printed lines, so that the pages can be told as "page N of M".
bool LinePrinter::Count(WorkProgress& progress) {
    QString line;
    for (int read = 0; read < kLinesPerStep; ++read) {
        if (!lines_.Next(line)) {
            pageCount_ = std::max<int64_t>(1, (pieceCount_ + linesPerPage_ - 1) / linesPerPage_);
            lines_.Rewind();
            stage_ = Stage::Print;
            progress.maximum = pageCount_;
            progress.position = 0;
            progress.stage = static_cast<int>(stage_);
            return true;
        }
        pieceCount_ += PiecesOf(line);
    }
    progress.position = lines_.Size() + lines_.Position();
    return true;
}

bool LinePrinter::CountsPages(const WorkProgress& progress) {
    return progress.stage >= static_cast<int>(Stage::Print);
}

bool LinePrinter::NextPiece(QString& piece) {
    if (pending_.isEmpty()) {
        QString line;
        if (!lines_.Next(line)) {
            return false;
        }
        if (PiecesOf(line) == 1) {
            piece = line;
            return true;
        }
        pending_ = Wrapped(painter_.fontMetrics(), line, pageWidth_);
    }
    piece = pending_.takeFirst();
    return true;
}

bool LinePrinter::PrintPage(WorkProgress& progress) {
    if (page_ > 0) {
        Require(device_.newPage());
    }
    QString piece;
    for (int row = 0; row < linesPerPage_ && NextPiece(piece); ++row) {
        painter_.drawText(QPointF(0, static_cast<double>(row + 1) * lineHeight_), piece);
        drawn_.Add(font_, piece);
    }
    progress.position = ++page_;
    if (page_ < pageCount_) {
        return true;
    }
    Require(painter_.end());
    stage_ = Stage::Done;
    return false;
}

void PrintLines(QPagedPaintDevice& device, const QStringList& lines, const QFont& font) {
    const auto printed = LinesOf(lines);
    LinePrinter printer(device, *printed, font);
    WorkProgress progress;
    while (printer.Step(progress)) {
    }
}

}  // namespace widgets

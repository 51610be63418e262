/*
 * Shows a text of any size, and scrolls, selects, copies, marks and searches it while reading only
 * the lines at hand. TextLines supplies lines by number and calls Grown as its index grows. The
 * selection lies between `anchor_` and `cursor_`, which are equal when nothing is selected; keys,
 * mouse and searches move the caret through MoveTo, which scrolls it into sight and repaints.
 * Painting, hit testing and scrolling to the caret use the same layout from LaidOut, so that their
 * coordinates agree. `widest_` rises as wider lines are met and sets the horizontal range.
 */
#include "widgets/viewer/text_viewport.h"

#include <QApplication>
#include <QClipboard>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include "widgets/viewer/byte_search.h"

namespace widgets {
namespace {

constexpr int kMargin = 4;
constexpr int kTabStop = 80;
/// Of a longer line only so much is shown: a text without breaks, such as a binary file, stays quick.
constexpr qsizetype kShownCharacters = 20'000;
/// Read at a time when a selection is copied.
constexpr qsizetype kCopiedLines = 4096;
constexpr std::chrono::milliseconds kSearchWindowDelay{500};

/// What a key does to the caret: the key that moves it and the one that extends the selection with it.
struct Motion {
    QKeySequence::StandardKey move;
    QKeySequence::StandardKey select;
    // `length` is that of the caret's line and `page` counts lines; `lengthOf` has to read another
    // line, so only the motions that need it call it.
    TextPosition (*target)(const TextPosition& at, qsizetype length, qsizetype lineCount, qsizetype page,
                           const std::function<qsizetype(qsizetype)>& lengthOf);
};

// The wished-for column is not remembered: from column 10 onto a line of 4 characters the caret
// goes to column 4, and it stays at 4 on a longer line after that.
TextPosition OnLine(qsizetype line, qsizetype column, const std::function<qsizetype(qsizetype)>& lengthOf) {
    return {line, std::min(column, lengthOf(line))};
}

// At either end of the text a motion stops where it is, and its key still counts as handled. The
// end of the text is not in the table, since it may not be known yet; Navigate deals with it.
const Motion kMotions[] = {
    {QKeySequence::MoveToNextChar, QKeySequence::SelectNextChar,
     [](const TextPosition& at, qsizetype length, qsizetype lines, qsizetype, const auto&) {
         return at.column < length    ? TextPosition{at.line, at.column + 1}
                : at.line + 1 < lines ? TextPosition{at.line + 1, 0}
                                      : at;
     }},
    {QKeySequence::MoveToPreviousChar, QKeySequence::SelectPreviousChar,
     [](const TextPosition& at, qsizetype, qsizetype, qsizetype, const auto& lengthOf) {
         return at.column > 0 ? TextPosition{at.line, at.column - 1}
                : at.line > 0 ? TextPosition{at.line - 1, lengthOf(at.line - 1)}
                              : at;
     }},
    {QKeySequence::MoveToNextLine, QKeySequence::SelectNextLine,
     [](const TextPosition& at, qsizetype, qsizetype lines, qsizetype, const auto& lengthOf) {
         return OnLine(std::min(at.line + 1, lines - 1), at.column, lengthOf);
     }},
    {QKeySequence::MoveToPreviousLine, QKeySequence::SelectPreviousLine,
     [](const TextPosition& at, qsizetype, qsizetype, qsizetype, const auto& lengthOf) {
         return OnLine(std::max<qsizetype>(at.line - 1, 0), at.column, lengthOf);
     }},
    {QKeySequence::MoveToNextPage, QKeySequence::SelectNextPage,
     [](const TextPosition& at, qsizetype, qsizetype lines, qsizetype page, const auto& lengthOf) {
         return OnLine(std::min(at.line + page, lines - 1), at.column, lengthOf);
     }},
    {QKeySequence::MoveToPreviousPage, QKeySequence::SelectPreviousPage,
     [](const TextPosition& at, qsizetype, qsizetype, qsizetype page, const auto& lengthOf) {
         return OnLine(std::max<qsizetype>(at.line - page, 0), at.column, lengthOf);
     }},
    {QKeySequence::MoveToStartOfLine, QKeySequence::SelectStartOfLine,
     [](const TextPosition& at, qsizetype, qsizetype, qsizetype, const auto&) {
         return TextPosition{at.line, 0};
     }},
    {QKeySequence::MoveToEndOfLine, QKeySequence::SelectEndOfLine,
     [](const TextPosition& at, qsizetype length, qsizetype, qsizetype, const auto&) {
         return TextPosition{at.line, length};
     }},
    {QKeySequence::MoveToStartOfDocument, QKeySequence::SelectStartOfDocument,
     [](const TextPosition&, qsizetype, qsizetype, qsizetype, const auto&) { return TextPosition{}; }},
};

bool IsToEnd(const QKeyEvent& event) {
    return event.matches(QKeySequence::MoveToEndOfDocument) ||
           event.matches(QKeySequence::SelectEndOfDocument);
}

}  // namespace

TextViewport::TextViewport() {
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // An empty text has one line, so that events before the first file find something to show.
    Show(TextBytes::OfText({}));
}

void TextViewport::Show(std::shared_ptr<const TextBytes> bytes) {
    lines_.reset();  // its indexing stops before the next begins
    lines_ = std::make_unique<TextLines>(std::move(bytes), *this, [this] { Grown(); });
    anchor_ = cursor_ = {};
    atEnd_ = AtEnd::Nothing;
    widest_ = 0;
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    // TextLines does not report its first block, so it is taken in here.
    Grown();
}

void TextViewport::Grown() {
    // A jump to the end that was asked for while lines were still being indexed is carried out now
    // that the real end is known; the exchange makes it happen once.
    if (lines_->IsComplete() && atEnd_ != AtEnd::Nothing) {
        MoveTo(End(), std::exchange(atEnd_, AtEnd::Nothing) == AtEnd::SelectThere);
    }
    // Only the line with the most bytes is measured; one that turns out wider raises `widest_`
    // when it is painted or the caret reaches it.
    const QString longest = lines_->Line(lines_->Longest()).left(kShownCharacters);
    widest_ = std::max(widest_, fontMetrics().horizontalAdvance(longest));
    UpdateScrollBars();
    viewport()->update();
}

void TextViewport::UpdateScrollBars() {
    const qsizetype visible = VisibleLines();
    verticalScrollBar()->setRange(0, static_cast<int>(std::max<qsizetype>(0, lines_->Count() - visible)));
    verticalScrollBar()->setPageStep(static_cast<int>(visible));
    const int width = viewport()->width();
    // In pixels: a widest line of 1000 in a viewport of 600 gives 1000 + 8 - 600 = 408.
    horizontalScrollBar()->setRange(0, std::max(0, widest_ + 2 * kMargin - width));
    horizontalScrollBar()->setPageStep(width);
    horizontalScrollBar()->setSingleStep(fontMetrics().averageCharWidth() * 2);
}

int TextViewport::LineHeight() const {
    // At least 1, as heights are divided by it.
    return std::max(1, fontMetrics().lineSpacing());
}

// Counts whole lines: 200 pixels at 17 a line are 11, and paintEvent draws one more for the line
// cut off below.
qsizetype TextViewport::VisibleLines() const {
    return std::max(1, viewport()->height() / LineHeight());
}

qsizetype TextViewport::LineLength(qsizetype line) const {
    return lines_->Line(line).size();
}

// The end of the lines known so far, which is the text's end only once the index is complete.
TextPosition TextViewport::End() const {
    const qsizetype last = lines_->Count() - 1;
    return {last, LineLength(last)};
}

void TextViewport::Select(TextPosition anchor, TextPosition cursor) {
    anchor_ = anchor;
    MoveTo(cursor, true);
}

void TextViewport::MoveTo(TextPosition position, bool extend) {
    cursor_ = position;
    if (!extend) {
        anchor_ = cursor_;
    }
    ScrollToCursor();
    viewport()->update();
}

void TextViewport::ScrollToCursor() {
    QScrollBar& vertical = *verticalScrollBar();
    const auto line = static_cast<int>(cursor_.line);
    if (line < vertical.value()) {
        vertical.setValue(line);
    } else if (line >= vertical.value() + VisibleLines()) {
        vertical.setValue(line - static_cast<int>(VisibleLines()) + 1);
    }
    const auto layout = LaidOut(lines_->Line(cursor_.line));
    // The range has to grow before the value is set below, because a scroll bar cuts a value down
    // to its range.
    widest_ = std::max(widest_, static_cast<int>(layout->maximumWidth()));
    UpdateScrollBars();
    const int x = static_cast<int>(layout->lineAt(0).cursorToX(static_cast<int>(cursor_.column)));
    QScrollBar& horizontal = *horizontalScrollBar();
    const int width = viewport()->width() - 2 * kMargin;
    if (x < horizontal.value()) {
        horizontal.setValue(x);
    } else if (x > horizontal.value() + width) {
        horizontal.setValue(x - width);
    }
}

QString TextViewport::SelectedText() const {
    const auto [start, end] = std::minmax(anchor_, cursor_);
    QString text;
    for (qsizetype first = start.line; first <= end.line; first += kCopiedLines) {
        const QStringList lines = lines_->Lines(first, std::min(kCopiedLines, end.line - first + 1));
        for (qsizetype index = 0; index < lines.size(); ++index) {
            const qsizetype line = first + index;
            const qsizetype from = line == start.line ? start.column : 0;
            const qsizetype to = line == end.line ? end.column : lines[index].size();
            if (line > start.line) {
                text += '\n';
            }
            // A line may read shorter than when it was selected, if the file has shrunk, so both
            // ends are capped.
            text += QStringView(lines[index])
                        .sliced(std::min(from, lines[index].size()),
                                std::max<qsizetype>(0, std::min(to, lines[index].size()) - from));
        }
    }
    return text;
}

void TextViewport::CopySelection() const {
    if (anchor_ != cursor_) {
        QApplication::clipboard()->setText(SelectedText());
    }
}

void TextViewport::keyPressEvent(QKeyEvent* event) {
    if (search_.IsRunning() && event->key() == Qt::Key_Escape) {
        search_.Stop();
    } else if (!Navigate(*event)) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

bool TextViewport::Navigate(const QKeyEvent& event) {
    if (event.matches(QKeySequence::Copy)) {
        CopySelection();
        return true;
    }
    if (event.matches(QKeySequence::SelectAll) || IsToEnd(event)) {
        const bool all = event.matches(QKeySequence::SelectAll);
        const bool extend = all || event.matches(QKeySequence::SelectEndOfDocument);
        if (all) {
            anchor_ = {};
        }
        // Goes at once to the last line known; while the index is incomplete, the wish is kept in
        // `atEnd_` for Grown to finish.
        MoveTo(End(), extend);
        if (!lines_->IsComplete()) {
            atEnd_ = extend ? AtEnd::SelectThere : AtEnd::MoveThere;
        }
        return true;
    }
    const auto lengthOf = [this](qsizetype line) { return LineLength(line); };
    for (const Motion& motion : kMotions) {
        const bool select = event.matches(motion.select);
        if (select || event.matches(motion.move)) {
            // A later motion cancels a jump to the end still waiting, which would otherwise pull
            // the caret away.
            atEnd_ = AtEnd::Nothing;
            MoveTo(
                motion.target(cursor_, LineLength(cursor_.line), lines_->Count(), VisibleLines(), lengthOf),
                select);
            return true;
        }
    }
    return false;
}

TextPosition TextViewport::PositionAt(const QPoint& point) const {
    // A drag can leave the viewport, so the line is clamped to those known.
    const qsizetype line = std::clamp<qsizetype>(verticalScrollBar()->value() + point.y() / LineHeight(), 0,
                                                 lines_->Count() - 1);
    const auto layout = LaidOut(lines_->Line(line));
    // Undoes the origin used in PaintLine: scrolled by 100, a click at 54 is at 54 + 100 - 4 = 150
    // in the line.
    const double x = point.x() + horizontalScrollBar()->value() - kMargin;
    return {line, layout->lineAt(0).xToCursor(x)};
}

void TextViewport::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        atEnd_ = AtEnd::Nothing;
        MoveTo(PositionAt(event->position().toPoint()), event->modifiers().testFlag(Qt::ShiftModifier));
    }
}

void TextViewport::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons().testFlag(Qt::LeftButton)) {
        MoveTo(PositionAt(event->position().toPoint()), true);
    }
}

void TextViewport::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

void TextViewport::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // Widths measured in the old font no longer hold, and the maximum would not shrink by
        // itself.
        widest_ = 0;
        Grown();
    }
}

void TextViewport::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void TextViewport::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

std::unique_ptr<QTextLayout> TextViewport::LaidOut(const QString& text) const {
    auto layout = std::make_unique<QTextLayout>(text.left(kShownCharacters), font(), viewport());
    QTextOption option;
    // Unwrapped, the text is one layout line, which the callers take as lineAt(0).
    option.setWrapMode(QTextOption::NoWrap);
    option.setTabStopDistance(kTabStop);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    layout->createLine();
    layout->endLayout();
    return layout;
}

void TextViewport::Mark(const QString& word, bool marked) {
    const QRegularExpression wholeWord("\\b" + QRegularExpression::escape(word) + "\\b");
    // Removed first, so that a word marked twice is listed once and one unmarking clears it. An
    // empty word would match at every word boundary and is not kept.
    marked_.removeAll(wholeWord);
    if (marked && !word.isEmpty()) {
        marked_ << wholeWord;
    }
    viewport()->update();
}

void TextViewport::AddMarks(const QString& text, QList<QTextLayout::FormatRange>& ranges) const {
    for (const QRegularExpression& word : marked_) {
        for (const QRegularExpressionMatch& found : word.globalMatch(text)) {
            QTextLayout::FormatRange mark{.start = static_cast<int>(found.capturedStart()),
                                          .length = static_cast<int>(found.capturedLength())};
            mark.format.setForeground(Qt::red);
            mark.format.setFontWeight(QFont::Bold);
            ranges << mark;
        }
    }
}

void TextViewport::PaintLine(QPainter& painter, qsizetype line, const QString& text, double top) {
    const auto layout = LaidOut(text);
    widest_ = std::max(widest_, static_cast<int>(layout->maximumWidth()));
    const auto [start, end] = std::minmax(anchor_, cursor_);
    QList<QTextLayout::FormatRange> selections;
    AddMarks(text, selections);
    if (start != end && line >= start.line && line <= end.line) {
        const qsizetype from = line == start.line ? start.column : 0;
        // One past the text stands for the line break: an empty line inside the selection has a
        // range of 1 and not 0.
        const qsizetype to = line == end.line ? end.column : text.size() + 1;
        QTextLayout::FormatRange selected{.start = static_cast<int>(from),
                                          .length = static_cast<int>(to - from)};
        selected.format.setBackground(palette().brush(QPalette::Highlight));
        selected.format.setForeground(palette().brush(QPalette::HighlightedText));
        selections << selected;
    }
    const QPointF origin(kMargin - horizontalScrollBar()->value(), top);
    layout->draw(&painter, origin, selections);
    if (line == cursor_.line && hasFocus()) {
        layout->drawCursor(&painter, origin, static_cast<int>(cursor_.column));
    }
}

void TextViewport::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Text));
    // PaintLine may raise `widest_`; the bars are brought up to date once, after all the lines,
    // and only if it did.
    const int widest = widest_;
    const qsizetype first = verticalScrollBar()->value();
    const QStringList texts = lines_->Lines(first, VisibleLines() + 1);
    for (qsizetype index = 0; index < texts.size(); ++index) {
        PaintLine(painter, first + index, texts[index], static_cast<double>(index * LineHeight()));
    }
    if (widest_ > widest) {
        UpdateScrollBars();
    }
}

// Looks for the text in the bytes first, in a thread, and then in the decoded line where they were
// found, which settles the column. The byte search starts at the edge of a whole line, because a
// column gives no byte offset without decoding. A line that fails the second look is passed over
// and the search goes on from its edge. When nothing is found or the search is stopped, the
// selection is not touched.
bool TextViewport::Find(const QString& text, bool down) {
    if (text.isEmpty() || search_.IsRunning()) {
        return false;
    }
    const auto [start, end] = std::minmax(anchor_, cursor_);
    // Copied, because `start` and `end` refer to the members, which may change while events run
    // below. Going from the far edge of the selection keeps a repeated search from finding the
    // same match again.
    const TextPosition from = down ? end : start;
    ByteSearch search{.spellings = SpellingsOf(text, lines_->Bytes().Encoding()),
                      .forward = down,
                      .from = down ? lines_->Start(from.line) : lines_->End(from.line)};
    const WorkWindow window{.showAfter = kSearchWindowDelay, .text = [](const WorkProgress& progress) {
                                return QString("搜尋中… %1%")
                                    .arg(100 * progress.position / std::max<int64_t>(1, progress.maximum));
                            }};
    for (;;) {
        qint64 found = -1;
        // Held here, so that the bytes outlive the search even if Show replaces the lines
        // meanwhile.
        const auto bytes = lines_->SharedBytes();
        const bool finished =
            search_.RunInThread(window, [&](const std::stop_token& stop, WorkProgress& progress) {
                progress.maximum = bytes->Size();
                found = FindBytes(*bytes, search, stop, progress.position);
            });
        if (!finished || found < 0) {
            return false;
        }
        // The last known line seems to reach to the end of the text, so the match may belong to a
        // later line; the next batches, which arrive as events, settle it.
        while (!lines_->IsComplete() && lines_->LineAt(found) == lines_->Count() - 1) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        const qsizetype line = lines_->LineAt(found);
        const QString shown = lines_->Line(line);
        // On the line of the selection only matches beyond it count. Upwards, with the selection
        // starting at column 10 and 4 characters sought, the match starts at 6 at the latest;
        // below column 4 none fits, and a negative start would make lastIndexOf count from the end
        // of the line.
        const qsizetype column =
            down ? shown.indexOf(text, line == from.line ? from.column : 0, Qt::CaseInsensitive)
                 : (line == from.line && from.column < text.size()
                        ? -1
                        : shown.lastIndexOf(text, line == from.line ? from.column - text.size() : -1,
                                            Qt::CaseInsensitive));
        if (column >= 0) {
            Select({line, column}, {line, column + text.size()});
            return true;
        }
        // Not here after all (the letters of another encoding, or before the selection): on from this line.
        search.from = down ? lines_->End(line) : lines_->Start(line);
    }
}

}  // namespace widgets

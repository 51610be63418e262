#pragma once

#include <QAbstractScrollArea>
#include <QRegularExpression>
#include <QTextLayout>
#include <memory>

#include "widgets/background_work.h"
#include "widgets/viewer/text_lines.h"

namespace widgets {

/// A place in the text: a line and a character of it.
struct TextPosition {
    qsizetype line = 0;
    qsizetype column = 0;
    auto operator<=>(const TextPosition&) const = default;
};

/// Shows a text of any size, read-only, without wrapping: only the lines in sight are read, decoded and
/// drawn, so that a list of a hundred megabytes shows and scrolls as quickly as one of a page. The caret,
/// the selection, copying and the keys are those of a text control.
class TextViewport : public QAbstractScrollArea {
public:
    TextViewport();

    /// Shows the text from its start. Throws FileError when the file cannot be read.
    void Show(std::shared_ptr<const TextBytes> bytes);
    const TextLines& Lines() const { return *lines_; }

    TextPosition Cursor() const { return cursor_; }
    /// Selects from `anchor` to `cursor`, and scrolls the cursor into sight.
    void Select(TextPosition anchor, TextPosition cursor);
    QString SelectedText() const;

    /// Selects the next or the previous occurrence of `text`, whatever the case of its letters, searching in
    /// the background; false when there is none or the user stopped the search.
    bool Find(const QString& text, bool down);
    bool IsSearching() const { return search_.IsRunning(); }
    void StopSearch() { search_.Stop(); }

    /// Shows every whole-word occurrence of `word` in bold red, or no longer.
    void Mark(const QString& word, bool marked);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    /// Ctrl+End and Ctrl+A before the whole text is indexed go on to its end once it is.
    enum class AtEnd { Nothing, MoveThere, SelectThere };

    void Grown();
    void UpdateScrollBars();
    qsizetype VisibleLines() const;
    int LineHeight() const;
    qsizetype LineLength(qsizetype line) const;
    TextPosition End() const;
    void MoveTo(TextPosition position, bool extend);
    bool Navigate(const QKeyEvent& event);
    void CopySelection() const;
    void ScrollToCursor();
    TextPosition PositionAt(const QPoint& point) const;
    std::unique_ptr<QTextLayout> LaidOut(const QString& text) const;
    void AddMarks(const QString& text, QList<QTextLayout::FormatRange>& ranges) const;
    void PaintLine(QPainter& painter, qsizetype line, const QString& text, double top);

    std::unique_ptr<TextLines> lines_;
    TextPosition anchor_;
    TextPosition cursor_;
    AtEnd atEnd_ = AtEnd::Nothing;
    int widest_ = 0;  ///< In pixels, of the lines measured so far.
    BackgroundWork search_;
    QList<QRegularExpression> marked_;
};

}  // namespace widgets

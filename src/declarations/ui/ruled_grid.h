#pragma once

#include <QGridLayout>

#include "widgets/form/text_controls.h"

namespace declarations {

/// A whole amount that fills its cell of a ruled grid. However it is entered, typing replaces the amount;
/// an empty one then shows 0. A text that is no number fails its check.
class AmountBox : public widgets::TRDXEdit {
public:
    AmountBox(widgets::Field field, QWidget* parent);

    void Show(int64_t amount);
    /// Shows `amount` unless the text already stands for it, so that typing is not disturbed.
    void Follow(int64_t amount);
    void FillIfEmpty();

protected:
    QString CheckFormat() const override;
    /// Its width is the cell's.
    void ColumnChanged() override {}
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool enteredByClick_ = false;
};

/// A table with ruled lines, as on the paper forms. Boxes take their turn in the order in which they are
/// added.
class RuledGrid : public QWidget {
public:
    struct Cell {
        int row = 0;
        int column = 0;
        int rows = 1;
        int columns = 1;
    };

    explicit RuledGrid(QWidget* parent);

    QLabel* AddHeading(const Cell& cell, const QString& text);
    QLabel* AddCaption(const Cell& cell, const QString& text);
    /// A text that is only read, such as the business's name.
    QLabel* AddValue(const Cell& cell, const QString& name);
    /// A cell that the form leaves unused.
    void AddBlank(const Cell& cell);
    /// `number` and `mark` stand in small compartments before the amount; both may be empty.
    AmountBox* AddBox(const Cell& cell, widgets::Field field, const QString& number = {},
                      const QString& mark = {});
    /// A white cell for other controls, which are created with its widget as their parent.
    QHBoxLayout& AddCell(const Cell& cell);

    /// The columns' shares of the width.
    void SetWidths(const std::vector<int>& shares);

private:
    QLabel* AddLabel(const Cell& cell, const QString& text, const QColor& background);
    void Place(const Cell& cell, QWidget* widget, const QColor& background);

    QGridLayout* grid_ = new QGridLayout(this);
};

}  // namespace declarations

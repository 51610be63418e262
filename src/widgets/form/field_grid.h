#pragma once

#include <QAbstractButton>
#include <QGridLayout>
#include <QLabel>
#include <type_traits>

#include "widgets/form/choice_controls.h"
#include "widgets/form/text_controls.h"

namespace widgets {

/// The label beside a control. A leading "*", the mark of a required field, shows in red.
class TRDXCaption : public QLabel {
public:
    explicit TRDXCaption(const QString& caption, QWidget* parent = nullptr);

    void SetCaption(const QString& caption);
    /// Keeps room for a caption that the label may show later, so that its column never widens then.
    void ReserveRoomFor(const QString& caption);
};

/// Lays entry controls out in aligned cells, each a caption and its controls, from left to right and row by
/// row. The order of the calls is also the tab order. Rows keep their height while their controls are hidden.
///
///     grid.Add<TRDXEdit>({.column = "AGENT_TEL_AREA_NO", .label = "電話區碼", .caption = "電話"});
///     grid.Join<TRDXEdit>({.column = "AGENT_TEL_NO", .label = "電話", .caption = "-"});
class FieldGrid : public QWidget {
public:
    FieldGrid(int cellsPerRow, QWidget* parent);

    /// Starts the next cell, or `field.span` cells, with the control and its caption.
    template <class Control>
    Control* Add(Field field) {
        auto* control = new Control(std::move(field), this);
        Place(*control, std::is_base_of_v<QAbstractButton, Control>, true);
        return control;
    }

    /// Puts the control, after its caption, into the cell started last.
    template <class Control>
    Control* Join(Field field) {
        auto* control = new Control(std::move(field), this);
        Place(*control, std::is_base_of_v<QAbstractButton, Control>, false);
        return control;
    }

    /// The same for any other widget, such as a button or a note. Without a caption it takes the caption's
    /// room too.
    void Add(QWidget* widget, const QString& caption = {}, int span = 1);
    void Join(QWidget* widget);

    /// Leaves the rest of the row empty.
    void NewRow();

    /// Makes each caption column as wide as its widest caption, hidden ones included, in all these grids that
    /// have as many cells in a row. So groups line up, and nothing shifts when a field comes or goes.
    static void AlignCaptions(const std::vector<FieldGrid*>& grids);

private:
    void Place(DataControl& control, bool carriesCaption, bool startsCell);
    void StartCell(QWidget* caption, int span, bool overCaption);
    /// Keeps the row as tall as a row of controls, also while all of them are hidden.
    void HoldRowHeight();

    QGridLayout* layout_;
    QHBoxLayout* cell_ = nullptr;
    int cellsPerRow_;
    std::vector<std::pair<int, QWidget*>> captions_;  ///< With their columns.
    /// Measured at the first row, in the grid's font.
    int rowHeight_ = 0;
    int row_ = 0;
    int nextCell_ = 0;
};

}  // namespace widgets

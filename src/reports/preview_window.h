#pragma once

#include <QDialog>

#include "reports/document.h"

class QComboBox;
class QLabel;
class QScrollArea;
class QSpinBox;

namespace reports {

/// Shows a document page by page and offers to print it or to save it as a PDF file.
class PreviewWindow : public QDialog {
public:
    explicit PreviewWindow(const Document& document, QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QLayout* MakeToolBar();
    void ShowPage();
    void SaveAsPdf();

    const Document& document_;
    QSpinBox* pageNumber_;
    QComboBox* zoom_;
    QScrollArea* scrollArea_;
    QLabel* sheet_;
};

}  // namespace reports

#pragma once

#include <QImage>

#include "reports/document.h"
#include "widgets/drawn_text.h"

class QPainter;

namespace reports {

/// Draws one page so that the sheet fills `target`, given in the painter's units, and adds its texts to
/// `drawn` where given.
void PaintPage(QPainter& painter, const QRectF& target, const Document& document, int index,
               widgets::DrawnText* drawn = nullptr);

/// How a text of the document is set in its box: the size to which it shrank, as printed, the lines into
/// which it broke, and whether it then fits. Below 7 points it has found no room at a readable size.
struct TextSetting {
    double points = 0;
    int lines = 0;
    bool fits = true;
};
TextSetting SettingOf(const Document& document, const Page::TextItem& item);

/// A picture of one page.
QImage PageImage(const Document& document, int index, int dotsPerInch);

}  // namespace reports

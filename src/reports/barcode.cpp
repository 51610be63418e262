/*
 * Has zint encode a text as Code 39 in zint's own units, then scales and centres the bars in the
 * box and hands them to the page as rectangles of the box's full height.
 */
#include "reports/barcode.h"

#include <memory>

#include <zint.h>

#include "platform/error.h"

namespace reports {
namespace {

// One hundredth of an inch is a whole number of dots on 300, 600 and 1200 dpi printers.
constexpr double kNarrowBarMm = 0.254;
constexpr int kQuietZoneBars = 10;

}  // namespace

void DrawCode39(Page& page, const QRectF& box, const QString& text) {
    const std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)> symbol(ZBarcode_Create(),
                                                                          &ZBarcode_Delete);
    symbol->symbology = BARCODE_CODE39;
    symbol->show_hrt = 0;
    QByteArray bytes = text.toUtf8();
    // Any result but 0 is refused, so zint's warnings count as failures too.
    if (ZBarcode_Encode_and_Buffer_Vector(symbol.get(), reinterpret_cast<unsigned char*>(bytes.data()),
                                          static_cast<int>(bytes.size()), 0) != 0) {
        throw platform::Error("無法產生條碼：" + text);
    }

    // `symbol->width` counts narrow bars. With 100 of them and 20 for the quiet zones, a 24 mm box
    // gives 0.2 mm each; from 30.48 mm upwards the bars stay at 0.254 mm.
    const double narrowBar = std::min(kNarrowBarMm, box.width() / (symbol->width + 2 * kQuietZoneBars));
    const double width = narrowBar * symbol->width;
    // The vector has units of its own; this turns them into millimetres.
    const double scale = width / symbol->vector->width;
    const double left = box.center().x() - width / 2;
    for (const zint_vector_rect* bar = symbol->vector->rectangles; bar != nullptr; bar = bar->next) {
        page.Bar({left + bar->x * scale, box.top(), bar->width * scale, box.height()});
    }
}

}  // namespace reports

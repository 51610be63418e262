/*
 * Turns a document into a PDF, either as bytes in memory or as a file written under a wait window.
 * Both ways drive a DocumentPrintout over a paged writer. The way through memory then mends the
 * finished bytes with the glyphs that were drawn, and enciphers them if there is a password.
 */
#include "reports/pdf.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QScopeGuard>

#include <qpdf/qpdf-c.h>

#include "components/pdf_text.h"
#include "platform/error.h"
#include "reports/document_printout.h"

namespace reports {
namespace {

constexpr char kFailed[] = "產製PDF失敗:";

QByteArray Enciphered(const QByteArray& plain, const QByteArray& password) {
    qpdf_data pdf = qpdf_init();
    // Frees the qpdf handle on every way out, also when check throws.
    const auto cleanUp = qScopeGuard([&] { qpdf_cleanup(&pdf); });
    qpdf_silence_errors(pdf);
    const auto check = [&](QPDF_ERROR_CODE result) {
        // The result is a set of bits: a warning alone passes, and only the error bit throws.
        if ((result & QPDF_ERRORS) != 0) {
            throw platform::Error(kFailed + QString(qpdf_get_error_full_text(pdf, qpdf_get_error(pdf))));
        }
    };
    check(qpdf_read_memory(pdf, "report", plain.constData(), plain.size(), nullptr));
    check(qpdf_init_write_memory(pdf));
    // One password serves as both user and owner password. The settings must stand between the
    // start of writing and qpdf_write.
    qpdf_set_r6_encryption_parameters2(pdf, password.constData(), password.constData(),
                                       /*allow_accessibility=*/QPDF_FALSE, /*allow_extract=*/QPDF_FALSE,
                                       /*allow_assemble=*/QPDF_FALSE, /*allow_annotate_and_form=*/QPDF_FALSE,
                                       /*allow_form_filling=*/QPDF_FALSE, /*allow_modify_other=*/QPDF_FALSE,
                                       qpdf_r3p_full,
                                       /*encrypt_metadata=*/QPDF_TRUE);
    check(qpdf_write(pdf));
    // The buffer belongs to the handle, so its bytes are copied before cleanUp releases it.
    return {reinterpret_cast<const char*>(qpdf_get_buffer(pdf)),
            static_cast<qsizetype>(qpdf_get_buffer_length(pdf))};
}

}  // namespace

QByteArray RenderPdf(const Document& document, const QString& password) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setTitle(document.Title());
    writer.setPageLayout(document.Layout());
    components::DrawnFonts drawn;
    {
        DocumentPrintout pages(writer, document, 0, 0, kFailed + document.Title());
        widgets::WorkProgress progress;
        while (pages.Step(progress)) {
        }
        // The glyphs are taken out while the printout still lives; it is gone before the buffer is
        // read.
        drawn = pages.Drawn().Glyphs();
    }
    QByteArray pdf = buffer.data();
    components::MendPdfText(pdf, drawn);
    // Enciphering comes last, so that MendPdfText works on the plain bytes.
    return password.isEmpty() ? pdf : Enciphered(pdf, password.toUtf8());
}

bool SavePdfFile(const Document& document, const QString& path) {
    widgets::BackgroundWork work;
    return widgets::PrintPdfInBackground(
        work, PageProgressWindow("產生PDF中…"),
        {.path = path, .layout = document.Layout(), .title = document.Title()},
        [&](QPagedPaintDevice& writer) {
            return std::make_unique<DocumentPrintout>(writer, document, 0, 0, kFailed + document.Title());
        });
}

}  // namespace reports

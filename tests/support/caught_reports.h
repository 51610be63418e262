#pragma once

#include <QDir>

#include <gtest/gtest.h>

#include "reports/output.h"
#include "reports/painter.h"
#include "reports/pdf.h"
#include "support/tools.h"

// Header-only, so that only the tests of printing need the reports library.
namespace support {

/// Catches what would be previewed or printed, for as long as it lives.
class CaughtReports : public reports::OutputOverride {
public:
    void Preview(const reports::Document& document) override { previewed.push_back(document); }
    void Print(const reports::Document& document) override { printed.push_back(document); }

    std::vector<reports::Document> previewed;
    std::vector<reports::Document> printed;
};

/// The texts of one page in the order drawn, each between bars: "|caption|1,234|".
inline QString PageText(const reports::Document& document, int page = 0) {
    const reports::Page sheet = document.PageAt(page);
    QString text = "|";
    for (const reports::Page::TextItem& item : sheet.Texts()) {
        text += item.text + "|";
    }
    return text;
}

/// Whether the page holds `piece`, which is written as in PageText; a failure shows the page's texts.
inline testing::AssertionResult Shows(const reports::Document& document, const QString& piece, int page = 0) {
    const QString text = PageText(document, page);
    return testing::AssertionResult(text.contains(piece))
           << piece.toStdString() << " in " << text.toStdString();
}

/// Whether a text may take more lines than it was given, as a long caption does in a tall cell of a form.
enum class Wrapping { Refused, Allowed };

/// Whether every text of the page fits its box and prints at 7 points or more and, unless `wrapping` allows
/// it, on no more lines than it was given; a failure names the texts that do not.
inline testing::AssertionResult IsReadable(const reports::Document& document, int page = 0,
                                           Wrapping wrapping = Wrapping::Refused) {
    // What the reduced layout prints at 7 points is laid out a little larger, which rounds.
    constexpr double kSmallestPoints = 7 - 1e-9;
    QStringList faults;
    const reports::Page sheet = document.PageAt(page);
    for (const reports::Page::TextItem& item : sheet.Texts()) {
        const reports::TextSetting setting = reports::SettingOf(document, item);
        const bool wrapped = setting.lines > item.text.count('\n') + 1;
        if (!setting.fits || setting.points < kSmallestPoints || (wrapped && wrapping == Wrapping::Refused)) {
            faults << item.text + QString(" (%1 pt, %2 lines%3)")
                                      .arg(setting.points, 0, 'f', 1)
                                      .arg(setting.lines)
                                      .arg(setting.fits ? "" : ", runs out of its box");
        }
    }
    return testing::AssertionResult(faults.isEmpty()) << faults.join(", ").toStdString();
}

/// What pdftotext reads in a PDF; empty when it cannot open it.
inline QString PdfText(const QByteArray& pdf, const QString& password = {}) {
    return QString::fromUtf8(RunTool("pdftotext", {"-raw", "-upw", password, "-", "-"}, pdf).output);
}

inline QString PdfText(const reports::Document& document) {
    return PdfText(reports::RenderPdf(document));
}

/// Saves a picture of the page as $QAV_SNAPSHOTS/<name>.png, when that variable is set.
inline void Snapshot(const reports::Document& document, const QString& name, int page = 0) {
    constexpr int kDotsPerInch = 130;
    if (const QString folder = qEnvironmentVariable("QAV_SNAPSHOTS"); !folder.isEmpty()) {
        QDir().mkpath(folder);
        reports::PageImage(document, page, kDotsPerInch).save(QDir(folder).filePath(name + ".png"));
    }
}

}  // namespace support

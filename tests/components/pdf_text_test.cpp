#include "components/pdf_text.h"

#include <QDir>

#include "platform/error.h"
#include "platform/files.h"
#include "support/sandbox.h"
#include "support/tools.h"

namespace components {
namespace {

QByteArray ToUnicode(const QByteArray& mappings) {
    return "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
           "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
           "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
           "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n" +
           mappings + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend";
}

QByteArray Stream(const QByteArray& data) {
    return "<< /Length " + QByteArray::number(data.size()) + " >>\nstream\n" + data + "\nendstream";
}

/// A page that draws with two fonts whose glyphs are named as a PDF writer names them by the lowest code
/// point that shares each. The first names its glyphs TAB, Kangxi radicals, an em space and a middle dot
/// where a blank, ideographs, an ideographic space and the dot of names were drawn, and leaves the last of
/// its ten glyphs, an ellipsis, without a name; the second has a glyph of its own for 日 beside that of
/// ⽇, so that its ⽇ was drawn as such. Put together byte by byte, without the code under test. `padding`
/// lengthens the page's content by that many bytes of comment.
QByteArray MadeUpPdf(qsizetype padding = 0) {
    const QByteArray font =
        "<< /Type /Font /Subtype /Type0 /BaseFont /MadeUp /Encoding /Identity-H "
        "/DescendantFonts [8 0 R] /ToUnicode %1 0 R >>";
    const QByteArray page =
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R "
        "/Resources << /Font << /F1 5 0 R /F2 7 0 R >> >> >>";
    const QByteArray glyphs =
        "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /MadeUp /CIDToGIDMap /Identity /W [0 [500] 1 9 "
        "1000] "
        "/FontDescriptor 10 0 R /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> >>";
    const QByteArray descriptor =
        "<< /Type /FontDescriptor /FontName /MadeUp /Flags 4 /FontBBox [0 -200 1000 800] /ItalicAngle 0 "
        "/Ascent 800 /Descent -200 /CapHeight 800 /StemV 80 >>";
    const std::vector<QByteArray> objects{
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        page,
        Stream("BT /F1 12 Tf 72 720 Td <0001000200030004000500060001000700080009> Tj ET\n"
               "BT /F2 12 Tf 72 700 Td <00010002> Tj ET\n%" +
               QByteArray(padding, ' ')),
        QByteArray(font).replace("%1", "6"),
        Stream(ToUnicode("2 beginbfchar\n<0001> <0061>\n<0002> <0009>\nendbfchar\n"
                         "2 beginbfrange\n<0003> <0004> <2F00>\n<0005> <0008> [<2F47> <2003> <0062> <00B7>]\n"
                         "endbfrange\n")),
        QByteArray(font).replace("%1", "9"),
        glyphs,
        Stream(ToUnicode("1 beginbfchar\n<0001> <2F47>\nendbfchar\n1 beginbfrange\n<0002> <0002> <65E5>\n"
                         "endbfrange\n")),
        descriptor};
    QByteArray pdf = "%PDF-1.4\n";
    QByteArray references = "0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (size_t index = 0; index < objects.size(); ++index) {
        references += QByteArray::number(pdf.size()).rightJustified(10, '0') + " 00000 n \n";
        pdf += QByteArray::number(index + 1) + " 0 obj\n" + objects[index] + "\nendobj\n";
    }
    const QByteArray start = QByteArray::number(pdf.size());
    return pdf + "xref\n" + references + "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) +
           " /Root 1 0 R >>\nstartxref\n" + start + "\n%%EOF\n";
}

QString TextOf(const QByteArray& pdf) {
    const support::ToolResult result = support::RunTool("pdftotext", {"-raw", "-", "-"}, pdf);
    EXPECT_EQ(result.exitCode, 0) << result.errors.toStdString();
    return QString::fromUtf8(result.output).trimmed();
}

/// pdftotext reads every blank alike: a blank, a TAB, an ideographic space.
const QString kDrawn = "a 一丨日 ab‧…\n⽇日";
/// What the first font's glyphs are, as the one who drew the page tells.
const DrawnFonts kDrawnGlyphs{{.font = "MadeUp", .drawnFor = {{u'·', u'‧'}}, .unnamed = {u'…'}}};

TEST(PdfText, GlyphsCopyOutAsTheCharactersThatThePageDrew) {
    QByteArray pdf = MadeUpPdf();
    ASSERT_EQ(TextOf(pdf), "a ⼀⼁⽇ ab·\n⽇日") << "the fixture shows the fault";
    MendPdfText(pdf, kDrawnGlyphs);
    EXPECT_EQ(TextOf(pdf), kDrawn);
    const support::Sandbox sandbox;
    const support::ToolResult plain = support::RunTool("qpdf", {"--qdf", sandbox.Write("a.pdf", pdf), "-"});
    EXPECT_EQ(plain.exitCode, 0) << plain.errors.toStdString();
    EXPECT_TRUE(plain.output.contains("<0002> <0020>\n") && plain.output.contains("<0006> <3000>\n"))
        << "the blank and the ideographic space";

    const QByteArray mended = pdf;
    MendPdfText(pdf, kDrawnGlyphs);
    EXPECT_EQ(pdf, mended) << "a mended PDF needs nothing more";
}

/// Writes the PDF into the file as a printout does: mended before the file takes its name.
void WriteMended(const QString& path, const QByteArray& pdf, const DrawnFonts& drawn = {}) {
    platform::AtomicFile file(path);
    file.Write(pdf);
    MendPdfText(file, drawn);
    file.Commit();
}

TEST(PdfText, AFileIsMendedBeforeItTakesItsNameAndADamagedOneNever) {
    const support::Sandbox sandbox;
    const QString path = sandbox.Path("清單.pdf");
    WriteMended(path, MadeUpPdf(), kDrawnGlyphs);
    EXPECT_EQ(TextOf(platform::ReadFile(path)), kDrawn);
    const support::ToolResult check = support::RunTool("qpdf", {"--check", path});
    EXPECT_EQ(check.exitCode, 0) << check.output.toStdString() << check.errors.toStdString();
    const QByteArray mended = platform::ReadFile(path);
    WriteMended(path, mended, kDrawnGlyphs);
    EXPECT_EQ(platform::ReadFile(path), mended) << "its newest maps need nothing more";

    // Objects packed into compressed streams hide the fonts' maps from the file's text.
    sandbox.Write("packed.pdf", MadeUpPdf());
    support::RunTool("qpdf", {"--object-streams=generate", "--compress-streams=y", sandbox.Path("packed.pdf"),
                              "--replace-input"});
    const QByteArray packed = platform::ReadFile(sandbox.Path("packed.pdf"));
    ASSERT_FALSE(packed.contains("/ToUnicode"));
    WriteMended(path, packed, kDrawnGlyphs);
    EXPECT_EQ(TextOf(platform::ReadFile(path)), kDrawn);

    QByteArray untold = MadeUpPdf();
    MendPdfText(untold);
    EXPECT_EQ(TextOf(untold), "a 一丨日 ab·\n⽇日") << "without word of what was drawn, glyphs are guessed";

    const QByteArray earlier = platform::ReadFile(path);
    EXPECT_THROW(WriteMended(path, MadeUpPdf().chopped(40)), platform::Error);
    EXPECT_EQ(platform::ReadFile(path), earlier);
    EXPECT_EQ(QDir(sandbox.Path("")).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"packed.pdf", "清單.pdf"}));
}

// A file is read a mebibyte at a time: a map that is named across two of them is mended all the same.
TEST(PdfText, AMapNamedWhereTheFileIsReadInTwoIsMended) {
    constexpr qsizetype kPiece = qsizetype{1} << 20;
    constexpr qsizetype kCut = kPiece - 5;  // "/ToUn" in the first mebibyte, "icode 6 0 R" in the second
    const qsizetype padding = kPiece - (MadeUpPdf(kPiece).indexOf("/ToUnicode") - kCut);
    const QByteArray pdf = MadeUpPdf(padding);
    ASSERT_EQ(pdf.indexOf("/ToUnicode"), kCut) << "the fixture cuts the name";
    const support::Sandbox sandbox;
    const QString path = sandbox.Path("清單.pdf");
    WriteMended(path, pdf, kDrawnGlyphs);
    EXPECT_EQ(TextOf(platform::ReadFile(path)), kDrawn);
}

}  // namespace
}  // namespace components

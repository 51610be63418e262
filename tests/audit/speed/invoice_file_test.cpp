#include "audit/invoices/speed/invoice_file.h"

#include "components/crc32.h"
#include "platform/files.h"
#include "support/invoice_lines.h"
#include "support/sandbox.h"

namespace audit {
namespace {

using support::Invoice;

constexpr int kLines = 15000;  // about five pieces of the reading, and more than one of the packing

/// Made-up lines, a few of them of a shape that is not packed, with CR LF, LF and CR in turn.
class InvoiceFileReading : public support::Sandbox, public testing::Test {
protected:
    InvoiceFileReading() {
        for (int serial = 1; serial <= kLines; ++serial) {
            const QString number = serial % 97 == 0
                                       ? "XY12-" + QString::number(serial).rightJustified(5, u'0')
                                       : support::InvoiceNo(kLines - serial);
            lines.push_back(
                Invoice{.format = serial % 2 == 0 ? "21" : "31", .number = number}.Line(serial).toLatin1());
            static const char* const kEnds[] = {"\r\n", "\n", "\r"};
            content += lines.back() + kEnds[serial % 3];
        }
    }

    /// The number, from 1, of the line that starts at `offset`.
    int LineAt(qsizetype offset) const {
        return static_cast<int>(content.first(offset).count('\n') + content.first(offset).count('\r') -
                                content.first(offset).count("\r\n")) +
               1;
    }

    std::vector<QByteArray> lines;
    QByteArray content;
};

TEST_F(InvoiceFileReading, GivesEveryLineOfAFileReadInPiecesWithMixedLineEnds) {
    const QString path = Write("12345675.TXT", "\xEF\xBB\xBF" + content);
    std::optional<InvoiceFileText> text = ReadInvoiceFile(path);
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->ascii);
    EXPECT_EQ(text->crc, components::TCRC32::GetCRC32ByBytes(platform::ReadFile(path)));
    const InvoiceFile file(path, std::move(*text));
    ASSERT_EQ(file.Count(), kLines);
    for (int position = 0; position < file.Count(); ++position) {
        const InvoiceLine line = file[position];
        // The line's characters stand one after the other from its first field on.
        const QStringView text(line[common::invoice::FORMAT_CD].data(), InvoiceLine::kLength);
        ASSERT_EQ(text, QString::fromLatin1(lines[file.LineNumber(position) - 1])) << position;
    }
    EXPECT_THAT(prompter.Texts(), testing::IsEmpty());
}

TEST_F(InvoiceFileReading, ReportsABadLineOnEitherSideOfWhereAPieceEnds) {
    const qsizetype pieceEnd = content.lastIndexOf('\n', platform::kWholeLinesPiece - 1) + 1;
    const qsizetype endLength = content[pieceEnd - 2] == '\r' ? 2 : 1;
    const qsizetype lastLineOfPiece = pieceEnd - endLength - InvoiceLine::kLength;
    for (const qsizetype start : {lastLineOfPiece, pieceEnd}) {
        SCOPED_TRACE(start);
        const QString path = Write("12345675.TXT", QByteArray(content).remove(start + 10, 1));
        EXPECT_FALSE(ReadInvoiceFile(path));
        const QStringList texts = prompter.TakeTexts();
        ASSERT_EQ(texts.size(), 1);
        EXPECT_TRUE(
            texts.front().endsWith(QString("資料長度不符\r檔案中流水號第 < %1 > 筆有誤").arg(LineAt(start))))
            << qPrintable(texts.front());
    }
}

}  // namespace
}  // namespace audit

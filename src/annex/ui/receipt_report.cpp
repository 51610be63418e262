/*
 * Turns one query answer into a printable receipt: the business, a table by category, a table by
 * file and a stamp. BuildAttachReceipt prepares the rows, and Sheets lays them out by cutting
 * bands from the top of free_, the room left on the last page. Page headers are drawn at the end,
 * in Finish, because the total number of pages is not known earlier; NewPage keeps their room
 * free. The document is thus complete only after Finish.
 */
#include "annex/ui/receipt_report.h"

#include "annex/store.h"
#include "common/amounts.h"
#include "common/period.h"
#include "common/work_period.h"
#include "database/applicants.h"
#include "database/letterhead.h"
#include "reports/forms/receipt_stamp.h"
#include "reports/geometry.h"

namespace annex {
namespace {

using reports::CutTop;
using reports::Page;
using reports::Style;

constexpr char kTitle[] = "營業稅附件上傳收執聯";
// DrawHeader uses 12 for the title and 8 for the line below it, which leaves a gap of 2 above the
// content.
constexpr double kHeaderHeight = 22;
constexpr double kRowHeight = 8;
constexpr double kStampHeight = 38;
constexpr double kStampWidth = 60;
constexpr Style kText{12};

struct Column {
    QString caption;
    double width;
    // The alignment applies to the texts of a column; its caption is centred in any case.
    Qt::AlignmentFlag alignment = Qt::AlignHCenter;
};
using Table = std::vector<Column>;

// The widths add up to 190 in both tables (80+30+42+38 and 32+68+40+50), so their edges line up. A
// change to one column has to be made up in another.
const Table kCategoryTable{
    {"上傳附件類別", 80, Qt::AlignLeft}, {"上傳筆數", 30}, {"上傳時間", 42}, {"本日上傳次數", 38}};
const Table kFileTable{{"附件類別代碼", 32},
                       {"附件名稱", 68, Qt::AlignLeft},
                       {"附件大小 (bytes)", 40, Qt::AlignRight},
                       {"上傳時間", 50}};

/// The date of a time yyyymmddhhnnss in the ROC calendar.
QString RocDate(const QString& time, QChar separator) {
    // A time that begins with 20240305 gives 113/03/05 with a slash as separator.
    const QString year = QString::number(time.left(4).toInt() - common::kRocYearOffset);
    return QStringList{year, time.mid(4, 2), time.mid(6, 2)}.join(separator);
}

QString CategoryText(const QString& code) {
    const auto* category =
        std::ranges::find_if(kCategories, [&](const Category& each) { return code == each.code; });
    // A code that is not in kCategories is printed as it is.
    return category == kCategories.end() ? code : code + "：" + category->shortName;
}

/// Lays bands one below the other, over as many pages as they need.
class Sheets {
public:
    // The first page exists from the start, so Current always has a page to return.
    Sheets() { NewPage(); }

    // Do not keep this reference across a call that may start a page: the vector can then move its
    // pages elsewhere.
    Page& Current() { return pages_.back(); }

    /// False when a new page had to be started for that height.
    bool MakeRoom(double height) {
        const bool fits = free_.height() >= height;
        if (!fits) {
            // One new page is started at most, so a band must not be higher than the room on an
            // empty page.
            NewPage();
        }
        return fits;
    }

    QRectF Band(double height) {
        MakeRoom(height);
        return CutTop(free_, height);
    }

    void Line(const QString& text, const Style& style = kText) {
        // The band comes first because taking it may start a page, and Current has to be the page
        // on which the band lies.
        const QRectF band = Band(kRowHeight);
        Current().Text(band, text, style);
    }

    /// The captions are repeated on every page.
    void AddTable(const Table& table, const QList<QStringList>& rows) {
        AddRow(table, {});
        for (const QStringList& texts : rows) {
            // Room is made here, ahead of AddRow, so that after a page break the captions come
            // before the row. Left to Band, the break would happen unnoticed and the captions
            // would be missing.
            if (!MakeRoom(kRowHeight)) {
                AddRow(table, {});
            }
            AddRow(table, texts);
        }
    }

    reports::Document Finish() {
        for (size_t index = 0; index < pages_.size(); ++index) {
            DrawHeader(pages_[index], QString("第%1頁/共%2頁").arg(index + 1).arg(pages_.size()));
            document_.Add(pages_[index]);
        }
        return document_;
    }

private:
    void NewPage() {
        pages_.emplace_back();
        // CutTop shrinks the rectangle it is given, so free_ begins below the header and gets
        // smaller with each band.
        free_ = document_.Body();
        CutTop(free_, kHeaderHeight);
    }

    /// Without texts, the row of captions.
    void AddRow(const Table& table, const QStringList& texts) {
        QRectF band = Band(kRowHeight);
        qsizetype index = 0;
        for (const Column& column : table) {
            // A text that is missing falls back to the caption, which is how an empty list prints
            // the caption row. A row therefore needs one text for each column, or a caption would
            // show up among its data.
            Current().Cell(reports::CutLeft(band, column.width), texts.value(index++, column.caption),
                           texts.isEmpty() ? kText.Centred() : kText.Aligned(column.alignment));
        }
    }

    void DrawHeader(Page& page, const QString& pageNumber) const {
        QRectF area = document_.Body();
        page.Text(CutTop(area, 12), kTitle, Style{16}.Centred().Bold());
        const QRectF line = CutTop(area, kRowHeight);
        const QString& period = common::gWorkPeriod;
        // The first three characters of the period are the year and the rest the month: 11302
        // prints as 113年02月.
        page.Text(line, "所屬年月份：" + period.left(3) + "年" + period.mid(3) + "月", kText.Centred());
        page.Text(line, pageNumber, kText.Right());
    }

    reports::Document document_{kTitle, reports::Orientation::Portrait};
    std::vector<Page> pages_;
    QRectF free_;
};

void AddStamp(Sheets& sheets, const QString& ban, const QString& date) {
    QRectF band = sheets.Band(kStampHeight);
    const QString office = database::TaxOfficeNameToday(LastUploadValue(ban, "HSN_CD"));
    const QRectF frame =
        reports::DrawReceiptStamp(sheets.Current(), reports::CutRight(band, kStampWidth), office, date);
    // The frame lies 1.2 outside the rectangle of the stamp on each side.
    sheets.Current().Frame(frame.adjusted(-1.2, -1.2, 1.2, 1.2), reports::kThinRule, reports::Ink::Blue);
}

}  // namespace

reports::Document BuildAttachReceipt(const AttachQueryList& list) {
    // The map sorts the categories by code, and each keeps its files in the order of the lines. A
    // list comes into being with its first file, so first() has an element below.
    QMap<QString, QList<TQryQAV001>> byCategory;
    for (const QString& line : list.fileLines) {
        const TQryQAV001 file = ParseQueryFileLine(line);
        byCategory[file.fileCd] << file;
    }
    QList<QStringList> categoryRows;
    for (const QList<TQryQAV001>& files : byCategory) {
        // The time is that of the first line of the category. The number of uploads today belongs
        // to the whole answer and is the same in each row.
        categoryRows << QStringList{CategoryText(files.first().fileCd), QString::number(files.size()),
                                    RocDate(files.first().receiveBeginTime, '/'), list.summary.todayUpTimes};
    }
    // A copy is sorted, as plain text, so the order follows how the lines begin and the list
    // passed in stays as it was.
    QStringList sorted = list.fileLines;
    sorted.sort();
    QList<QStringList> fileRows;
    for (const QString& line : sorted) {
        const TQryQAV001 file = ParseQueryFileLine(line);
        fileRows << QStringList{file.fileCd, file.fileName + '.' + file.fileSubName,
                                common::FormatAmount(file.fileSize.toLongLong()),
                                FormatReceiveTime(file.receiveBeginTime)};
    }

    const QString& ban = list.summary.BAN;
    // Without a stored record the name and LOSN stay blank and the receipt is still made.
    const database::TBanRec business = database::LoadBanRec(ban).value_or(database::TBanRec());
    Sheets sheets;
    sheets.Line("統一編號：" + ban);
    sheets.Line("營業人名稱：" + business.Name);
    sheets.Line("稅籍編號：" + business.LOSN);
    sheets.AddTable(kCategoryTable, categoryRows);
    sheets.Band(kRowHeight / 2);
    sheets.Line("上傳附件明細", kText.Bold());
    sheets.AddTable(kFileTable, fileRows);
    // RocDate is not called without files, as it would make a senseless year out of an empty time;
    // the stamp then gets an empty date. Otherwise the date comes from the first file of the
    // category with the highest code.
    AddStamp(sheets, ban, byCategory.isEmpty() ? "" : RocDate(byCategory.last().first().receiveEndTime, '.'));
    return sheets.Finish();
}

}  // namespace annex

/*
 * Holds the SQL for two levels of data: index rows, in a table that the category chooses, and
 * attached files, which share one table and are told apart by FILE_CD. RowsOf and FilesOfRow give
 * the conditions that several statements share, and they fit only where the tables carry the
 * aliases "i" and "f". BANs and sequence numbers are bound as parameters, while names and codes
 * from Category are put into the text.
 */
#include "annex/store.h"

#include "common/settings_files.h"
#include "common/work_period.h"

namespace annex {
namespace {

constexpr char kFileTable[] = "QAVDB_ATH_FILE";
constexpr char kUploadedSection[] = "AttachUpload";

// In the statements below "i" is the index table and "f" the file table.

QString RowsOf(const Category& category) {
    // Only for a statement does the row's own FILE_CD matter; for other categories all rows of the
    // business in their table count.
    return category.IsStatement() ? QString("i.BAN = ? AND i.FILE_CD = '%1'").arg(category.code)
                                  : "i.BAN = ?";
}

QString FilesOfRow(const Category& category) {
    // FILE_CD is needed besides FILE_SEQ, because files of all categories lie in the same table.
    return QString("f.BAN = i.BAN AND f.FILE_SEQ = i.FILE_SEQ AND f.FILE_CD = '%1'").arg(category.code);
}

QString UploadedKey(const QString& ban) {
    // The period is part of the key, so a mark does not carry over to another one: "12345678" in
    // period "11302" gives "12345678_11302".
    return ban + '_' + common::gWorkPeriod;
}

}  // namespace

platform::SqlConnection& PeriodDb() {
    return database::dmQAV().dbQavWin;
}

QString GetAttachCategoryName(const QString& fileCd) {
    return database::dmQAV()
        .dbQavCode.Scalar("SELECT CODE_NM FROM QAVDB1_ATH_CODE WHERE FILE_CD = ?", {fileCd})
        .Text();
}

std::vector<Category> GetAttachCategories(const QString& ban) {
    const QStringList codes =
        PeriodDb().Texts("SELECT DISTINCT FILE_CD FROM QAVDB_ATH_FILE WHERE BAN = ?", {ban});
    std::vector<Category> categories;
    // Filtering kCategories, not the codes found, keeps the order of that table and drops codes it
    // does not hold.
    std::ranges::copy_if(kCategories, std::back_inserter(categories),
                         [&](const Category& category) { return codes.contains(QString(category.code)); });
    return categories;
}

QStringList BusinessesWithAttachments() {
    return PeriodDb().Texts("SELECT DISTINCT BAN FROM QAVDB_ATH_FILE ORDER BY BAN");
}

SqlRows IndexRows(const Index& index) {
    const Category& category = index.category;
    // The count is a subquery, so a row without files still appears, with FILE_COUNT 0; the JOIN
    // in AttachedFiles leaves such rows out.
    return PeriodDb().Query(
        QString("SELECT i.*, (SELECT COUNT(*) FROM QAVDB_ATH_FILE f WHERE %1) AS FILE_COUNT "
                "FROM %2 i WHERE %3 ORDER BY i.FILE_SEQ")
            .arg(FilesOfRow(category), category.IndexTable(), RowsOf(category)),
        {index.ban});
}

QStringList IndexCrcs(const Index& index) {
    return PeriodDb().Texts(QString("SELECT DISTINCT TRIM(%1) FROM %2 WHERE BAN = ?")
                                .arg(index.category.CrcColumn(), index.category.IndexTable()),
                            {index.ban});
}

SqlRows AttachedFiles(const Index& index, const QString& fileSeq) {
    const Category& category = index.category;
    QString condition = RowsOf(category);
    platform::SqlParams params{index.ban};
    if (!fileSeq.isEmpty()) {
        // Condition and parameters must grow together and in the same order, as the placeholders
        // are filled by position: BAN first, then FILE_SEQ.
        condition += " AND i.FILE_SEQ = ?";
        params.emplace_back(fileSeq);
    }
    return PeriodDb().Query(
        QString("SELECT i.*, f.SUB_SEQ, f.FILE_NM, f.FILE_SUB_NM, f.FILE_PATH_NM, f.FILE_SIZE, f.FILE_CRC "
                "FROM %1 i JOIN QAVDB_ATH_FILE f ON %2 WHERE %3 ORDER BY i.FILE_SEQ, f.FILE_NM")
            .arg(category.IndexTable(), FilesOfRow(category), condition),
        params);
}

QString ServerFileName(const SqlRow& file) {
    return file.Text("FILE_NM") + '.' + file.Text("FILE_SUB_NM");
}

int64_t TotalSize(const SqlRows& files) {
    int64_t total = 0;
    for (const SqlRow& file : files) {
        total += file.Int("FILE_SIZE");
    }
    return total;
}

int64_t SumAttachFileSize(const QString& ban) {
    return PeriodDb().Scalar("SELECT SUM(FILE_SIZE) FROM QAVDB_ATH_FILE WHERE BAN = ?", {ban}).Int();
}

int CountBusinessAttachFiles(const QString& ban) {
    return static_cast<int>(
        PeriodDb().Scalar("SELECT COUNT(*) FROM QAVDB_ATH_FILE WHERE BAN = ?", {ban}).Int());
}

void DeleteIndex(const Index& index) {
    const Category& category = index.category;
    // One transaction spans both tables, so that no attached file is left without its index row.
    platform::SqlTransaction transaction(PeriodDb());
    PeriodDb().Delete(kFileTable, {{"BAN", index.ban}, {"FILE_CD", category.code}});
    PeriodDb().Execute(QString("DELETE FROM %1 i WHERE %2").arg(category.IndexTable(), RowsOf(category)),
                       {index.ban});
    transaction.Commit();
}

void DeleteAttachedFiles(const Index& index, const QString& fileSeq) {
    // The index row itself stays, and IndexRows then counts 0 files for it.
    PeriodDb().Delete(kFileTable,
                      {{"BAN", index.ban}, {"FILE_SEQ", fileSeq}, {"FILE_CD", index.category.code}});
}

QString LastUploadValue(const QString& ban, const QString& column) {
    const auto row =
        PeriodDb().Find("QAVDB1_LAST_UPLOAD", {{"BAN", ban}, {"DATA_YYMM_X5", common::gWorkPeriod}});
    // A missing row and an empty column both give an empty string, so a caller cannot tell them
    // apart.
    return row ? row->Text(column).trimmed() : QString();
}

QString GetLastUploadCrc(const Index& index) {
    return LastUploadValue(index.ban, index.category.CrcColumn());
}

bool IsUploaded(const QString& ban) {
    return common::ReadPathIniString(kUploadedSection, UploadedKey(ban)) == "1";
}

void MarkUploaded(const QString& ban) {
    common::WritePathIniString(kUploadedSection, UploadedKey(ban), "1");
}

}  // namespace annex

#pragma once

#include "annex/categories.h"
#include "database/data_module.h"

// The index rows and attached files in the period database, and the record of the filing they belong to.
namespace annex {

using platform::SqlRow;
using platform::SqlRows;

/// One business's index of one category.
struct Index {
    QString ban;
    Category category;
};

platform::SqlConnection& PeriodDb();

/// The category's name in the code table; empty for an unknown code.
QString GetAttachCategoryName(const QString& fileCd);

/// The categories in which the business has attached files: one index file goes with each.
std::vector<Category> GetAttachCategories(const QString& ban);

/// The businesses that have attached files, in ascending order.
QStringList BusinessesWithAttachments();

/// The rows in file order, each with the number of its attached files as FILE_COUNT.
SqlRows IndexRows(const Index& index);

/// The distinct CRCs of the declared files from which the rows were read. The statements count as one index.
QStringList IndexCrcs(const Index& index);

/// Every attached file (FILE_NM, FILE_SUB_NM, FILE_PATH_NM, FILE_SIZE, FILE_CRC, SUB_SEQ) with the columns of
/// its index row, in the order of sending. With `fileSeq`, those of that row only.
SqlRows AttachedFiles(const Index& index, const QString& fileSeq = {});

/// The name, with its extension, under which the server knows an attached file.
QString ServerFileName(const SqlRow& file);

int64_t TotalSize(const SqlRows& files);
/// Over all categories of the business.
int64_t SumAttachFileSize(const QString& ban);
int CountBusinessAttachFiles(const QString& ban);

/// Deletes the rows together with their attached files.
void DeleteIndex(const Index& index);
void DeleteAttachedFiles(const Index& index, const QString& fileSeq);

/// A column of the business's last filing upload of the work period, trimmed; empty when there was none.
QString LastUploadValue(const QString& ban, const QString& column);
QString GetLastUploadCrc(const Index& index);

/// Whether all attachments of the business have been uploaded once for the work period.
bool IsUploaded(const QString& ban);
void MarkUploaded(const QString& ban);

}  // namespace annex

#pragma once

#include "annex/dialogs.h"
#include "annex/store.h"

// The server takes only attachments that fit the return as it was filed. These checks find out beforehand.
namespace annex {

inline constexpr char kBondedAreaRule[] =
    "適用加值型及非加值型營業稅法第7條第4款銷售與保稅區營業人供營運之貨物或勞務，"
    "僅限保稅區營業人已使用政府機關簽發或經Orlet核可有效憑證簽署之電子發票，始得免附證明文件，";

/// Every zero-rate and fixed-asset row has a file, those of bonded-area sales aside; where there are only
/// such rows, one of them has. An empty `ban` stands for all businesses.
bool IndexRowsHaveFiles(const QString& ban);

/// Some zero-rate rows lack files, and all of those are bonded-area sales.
bool OnlyBondedRowsWithoutFiles(const QString& ban);

/// The content of an attached file. Throws, with a message for the user, when it is missing or has changed.
QByteArray ReadAttachedFile(const Category& category, const SqlRow& file);

/// That message for the first such file; empty when all are in order.
QString CheckAttachFilesUnchanged(const QString& ban);

/// Whether the indexes were read from the files of the last filing, and none that it calls for is missing.
bool CheckBeforeUpload(const QString& ban, AnnexDialogs& dialogs);

/// All of the above, in order. False when the user has been told why not, or has declined to go on.
bool IsReadyForUpload(const QString& ban, AnnexDialogs& dialogs);

}  // namespace annex

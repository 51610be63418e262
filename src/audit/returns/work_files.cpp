/*
 * Turns lists of lines and single records into plain text for reading by hand.
 */
#include "audit/returns/work_files.h"

#include "common/layouts/fields.h"
#include "components/record_builder.h"
#include "platform/encoding.h"
#include "platform/files.h"

namespace audit {

// The added empty string makes the last line end in CR LF too: "a" and "b" give "a\r\nb\r\n", and
// an empty list gives an empty file.
void WriteBigSortFile(const QStringList& slSort, const QString& fileName) {
    platform::WriteFile(fileName, platform::ToCp950((slSort + QStringList("")).join("\r\n")));
}

// Fields are paired by position, not by name, so the target needs a field at each index of the
// record's layout.
QString WriteErrFile(const components::Record& record, const components::RecordLayout& target) {
    components::RecordBuilder line(target);
    for (const components::TParsingFieldDef& field : record.Layout().FieldDefs()) {
        const components::TParsingField value = record[field];
        line.Set(target.FieldByNumber(field.Index),
                 common::IsZoned(field) ? QString::number(value.AsInteger()) : value.PlainText().toString());
    }
    return line.Line();
}

}  // namespace audit

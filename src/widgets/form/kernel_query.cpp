// Query by form: what the controls hold becomes the conditions.
#include "platform/prompter.h"
#include "widgets/form/kernel.h"

namespace widgets {

bool TRDXKernel::DBQuery() {
    if (SingleRecord) {
        return false;
    }
    SetInQuery(true);
    Raise(OnActionSuccess, TRDXStateType::csttQuery);
    return inQuery_;
}

void TRDXKernel::SetInQuery(bool inQuery) {
    if (SingleRecord) {
        DBFirst();
        return;
    }
    try {
        inQuery ? BeginQuery() : EndQuery();
    } catch (...) {
        // A query that fails must not leave the form in query mode; the error still reaches the
        // caller.
        inQuery_ = false;
        ResetState();
        throw;
    }
}

void TRDXKernel::BeginQuery() {
    if (!Allows(BeforeQuery)) {
        return;
    }
    // The entries must be gathered before ResetData loads a row over them.
    CollectQueryFilter();
    inQuery_ = true;
    if (DoDBQuery) {
        inQuery_ = DoDBQuery() && !IsEmpty();
    } else if (const std::optional<int> match = SearchRecord(0, 1)) {
        Rows().MoveTo(*match);
    } else {
        inQuery_ = false;
        const platform::Button answer =
            platform::MsgCustom({.text = "無符合條件資料! 請問您要清空畫面, 再重新輸入查詢條件嗎?",
                                 .buttons = {platform::Button::Yes, platform::Button::No}});
        // After a successful clear the return skips ResetData, which would fill the emptied
        // controls again.
        if (answer == platform::Button::Yes && DBClear()) {
            return;
        }
    }
    ResetData();
}

void TRDXKernel::EndQuery() {
    Raise(DoDBUnQuery);
    // AfterQuery is raised only when query mode was on, DoDBUnQuery in either case.
    if (std::exchange(inQuery_, false)) {
        Raise(AfterQuery);
    }
    ResetData();
}

void TRDXKernel::CollectQueryFilter() {
    queryFilter_ = {};
    for (const DataControl* control : Controls()) {
        if (!control->IsBound() || !control->HoldsValue()) {
            continue;
        }
        const QString value =
            control->OnQueryData ? control->OnQueryData(control->Text()) : control->QueryValue();
        if (!value.isEmpty()) {
            queryFilter_.Set(control->Spec().column, value);
        } else if (QueryNull) {
            queryFilter_.Set(control->Spec().column, {});
        }
    }
}

// Compares whole values, unlike RecordMatchesFilter. With A'B entered for CODE, and NOTE empty
// under QueryNull, the conditions are CODE='A''B' and NOTE IS NULL; the doubled quote stays inside
// the literal.
QString TRDXKernel::GetExtendedQuerySQL() const {
    QStringList conditions;
    for (const QString& name : queryFilter_.Names()) {
        conditions << name + (queryFilter_.IsNull(name)
                                  ? " IS NULL"
                                  : "='" + queryFilter_.Text(name).replace("'", "''") + "'");
    }
    return conditions.join(" AND ");
}

// Looks for the text anywhere in the column, whatever its case: ab finds xABy. Without conditions
// every row matches.
bool TRDXKernel::RecordMatchesFilter(const platform::SqlRow& row) const {
    return std::ranges::all_of(queryFilter_.Names(), [&](const QString& name) {
        const QString wanted = queryFilter_.Text(name).trimmed();
        return wanted.isEmpty() ? !QueryNull || row.Text(name).isEmpty()
                                : row.Text(name).contains(wanted, Qt::CaseInsensitive);
    });
}

// Tries start itself first and ends at the first index for which Rows().At gives no row, so a
// start outside the list finds nothing.
std::optional<int> TRDXKernel::SearchRecord(int start, int step) const {
    for (int index = start; const platform::SqlRow* row = Rows().At(index); index += step) {
        if (RecordMatchesFilter(*row)) {
            return index;
        }
    }
    return std::nullopt;
}

}  // namespace widgets

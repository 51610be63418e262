#pragma once

#include <map>
#include <optional>
#include <set>
#include <vector>

#include "components/record.h"
#include "database/applicants.h"

namespace transfer {

/// The file must not be imported, for a reason that the user is told in just these words.
class Refusal : public platform::Error {
public:
    using Error::Error;
};

/// What a kind of import works with while it turns the records of one file into rows.
class RowMaker {
public:
    RowMaker(const components::RecordLayout& layout, std::vector<platform::SqlColumn> columns, QString ban,
             QStringList group);

    /// The BAN in the file's name.
    const QString& Ban() const { return ban_; }
    /// Whether this file stands for the rows of that business.
    bool Covers(const QString& ban) const { return group_.contains(ban); }
    /// Looks each business up once; null when it has no basic data.
    const database::TBanRec* Business(const QString& ban);
    /// Looks every business up now, so that `Business` touches no database later.
    void KnowEveryBusiness();

    const std::vector<platform::SqlColumn>& Columns() const { return columns_; }
    const QStringList& ColumnNames() const { return names_; }
    /// A row of the whole table, each column filled from the field of its name or else NULL.
    database::SqlRow RowOf(const components::Record& record) const;
    /// The field as a value of that column. Throws when a number is wanted and the field holds none.
    static database::SqlValue ValueOf(const components::TParsingField& field,
                                      const platform::SqlColumn& column);

    /// Leaves a field out of `RowOf`.
    void Ignore(const QString& column);

    /// Names the first value of the row that its column cannot hold, and why (too wide, or none where one is
    /// required); empty when the database would store every value as it is. A check that any row of the file
    /// fails must come before the question, since the database would refuse the row only after the old rows
    /// have been deleted.
    QString MisfitOf(const database::SqlRow& row) const;

    int recordNumber = 0;  ///< Of the record at hand, from 1.
    /// The rows are made to check the file before any question, and not to be stored.
    bool checking = false;
    /// One entry for each bad line of a file that is refused for them, by a kind that tells every bad line.
    std::vector<QStringList> badLines;
    /// For a kind whose key a file may hold only once: the keys of the rows made so far.
    std::set<QString> keysMade;

private:
    std::vector<platform::SqlColumn> columns_;
    QStringList names_;
    std::vector<const components::TParsingFieldDef*> fields_;
    QString ban_;
    QStringList group_;
    std::map<QString, std::optional<database::TBanRec>> businesses_;
    bool knowsEveryBusiness_ = false;
};

/// The field's text without the blanks around it, unless the layout keeps them.
QString TextOf(const components::TParsingField& field);

/// The field's whole number, 0 for a blank. Throws for anything else.
int64_t NumberOf(const components::TParsingField& field);

}  // namespace transfer

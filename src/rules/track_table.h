#pragma once

#include <QHash>
#include <QStringList>
#include <functional>

namespace rules {

/// What the rules ask about invoice tracks (字軌). Each question reaches the source once, so a table should
/// live no longer than an audit run or an entry form.
class TrackTable {
public:
    virtual ~TrackTable() = default;

    /// The track was assigned for `period`, to `format` unless that is empty.
    bool IsInvoiceTrackValid(QStringView track, QStringView period, QStringView format);
    /// The track was assigned, at any time, to one of the comma-separated `formats`: u"21,23,25".
    bool IsInvoiceTrackKnown(QStringView track, QStringView formats);

private:
    virtual bool LookUpValid(const QString& track, const QString& period, const QString& format) = 0;
    virtual bool LookUpKnown(const QString& track, const QStringList& formats) = 0;

    template <typename LookUp>
    bool Cached(std::initializer_list<QStringView> question, LookUp lookUp);

    QHash<QString, bool> answers_;
    QString key_;  ///< Reused, so that a cached answer costs no allocation.
};

/// A table for a thread that may not reach the source itself: it keeps answers of its own and has each new
/// question put to a table of the thread that may, through `relay`, which waits for that answer. Give each
/// thread a table of its own.
class RelayedTrackTable : public TrackTable {
public:
    using Question = std::function<bool(TrackTable& source)>;
    using Relay = std::function<bool(const Question& question)>;

    explicit RelayedTrackTable(Relay relay) : relay_(std::move(relay)) {}

private:
    bool LookUpValid(const QString& track, const QString& period, const QString& format) override;
    bool LookUpKnown(const QString& track, const QStringList& formats) override;

    Relay relay_;
};

}  // namespace rules

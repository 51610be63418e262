#include "rules/track_table.h"

namespace rules {

template <typename LookUp>
bool TrackTable::Cached(std::initializer_list<QStringView> question, LookUp lookUp) {
    key_.resize(0);
    for (const QStringView part : question) {
        key_.append(part).append(u'\n');
    }
    const auto known = answers_.constFind(key_);
    return known != answers_.cend() ? *known : *answers_.insert(key_, lookUp());
}

bool TrackTable::IsInvoiceTrackValid(QStringView track, QStringView period, QStringView format) {
    return Cached({track, period, format},
                  [&] { return LookUpValid(track.toString(), period.toString(), format.toString()); });
}

bool TrackTable::IsInvoiceTrackKnown(QStringView track, QStringView formats) {
    return Cached({track, formats},
                  [&] { return LookUpKnown(track.toString(), formats.toString().split(u',')); });
}

bool RelayedTrackTable::LookUpValid(const QString& track, const QString& period, const QString& format) {
    return relay_([&](TrackTable& source) { return source.IsInvoiceTrackValid(track, period, format); });
}

bool RelayedTrackTable::LookUpKnown(const QString& track, const QStringList& formats) {
    const QString joined = formats.join(u',');
    return relay_([&](TrackTable& source) { return source.IsInvoiceTrackKnown(track, joined); });
}

}  // namespace rules

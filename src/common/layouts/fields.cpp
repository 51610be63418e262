#include "common/layouts/fields.h"

#include "common/zoned_number.h"

namespace common {

constinit const components::NumberCodec kZonedNotation{
    .parse = [](QStringView text) -> int64_t { return ParseZonedNumber(text); },
    .format = [](int64_t value) { return FormatZonedNumber(value); },
};

constinit const components::NumberCodec kPlainOrZonedNotation{
    .parse = [](QStringView text) -> int64_t { return ParseZonedNumber(text); },
    .format = [](int64_t value) { return QString::number(value); },
};

}  // namespace common

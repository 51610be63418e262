#pragma once

#include "platform/error.h"

namespace common {

/// The user stopped a long run. It is never shown, and code that turns errors into a default result has to
/// let it pass, so that the stop reaches the top of the run.
class EQavCancel : public platform::Error {
public:
    using Error::Error;
};

/// A text that has to be a number, a date or a period is none.
class EConvertError : public platform::Error {
public:
    using Error::Error;
};

/// A numeric field of a media file holds no number.
class ERtnIniErr : public platform::Error {
public:
    using Error::Error;
};

/// A declaration record is wrong; the message is the reason shown in the error list.
class ERtnErr : public platform::Error {
public:
    using Error::Error;
};

/// The direct-deduction schedule of a declaration is wrong.
class EDeduErr : public platform::Error {
public:
    using Error::Error;
};

/// A file that a declaration needs is missing or has the wrong structure.
class EFileErr : public platform::Error {
public:
    using Error::Error;
};

/// The business has no basic data to compare its declaration with.
class EQavErr : public platform::Error {
public:
    using Error::Error;
};

/// The tax registration number or county code of a declaration does not fit the basic data.
class ERtnLOSNErr : public platform::Error {
public:
    using Error::Error;
};

}  // namespace common

#pragma once

#include <functional>

namespace support {

/// Expects `check` to be true in a child process of its own that runs as a user of its own, whose limit of
/// threads allows `more` threads beside those it runs, so that any further one fails to start. Only the
/// administrator can switch to that user, and an ordinary user's other processes start and end threads
/// meanwhile, so that the limit would bind at random: the test is skipped for anyone else.
void ExpectWithThreadLimit(int more, const std::function<bool()>& check);

}  // namespace support

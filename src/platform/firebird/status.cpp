/*
 * Turns the engine's status vector into exceptions. `Check` returns quietly on success; otherwise
 * it joins the engine's messages into one text and uses `Has` to search the vector for the codes
 * that choose the exception's type.
 */
#include "platform/firebird/status.h"

#include <QStringList>
#include <array>

#include "platform/sql_error.h"

namespace platform::firebird {

void Status::Check() const {
    if (codes_[0] != isc_arg_gds || codes_[1] == 0) {
        return;
    }
    QStringList lines;
    std::array<char, 1024> line{};
    // `fb_interpret` moves this pointer on by one message a call, while `codes_` stays at the
    // start for the searches below.
    const ISC_STATUS* next = codes_;
    while (fb_interpret(line.data(), line.size(), &next) > 0) {
        lines.append(QString::fromUtf8(line.data()));
    }
    const int sqlCode = static_cast<int>(isc_sqlcode(codes_));
    // Tested before the duplicate keys, so a vector that holds both kinds of code is reported as a
    // lost connection.
    if (Has(isc_network_error) || Has(isc_net_read_err) || Has(isc_net_write_err) ||
        Has(isc_lost_db_connection) || Has(isc_att_shutdown) || Has(isc_shutdown)) {
        lines.prepend("與資料庫伺服器的連線已中斷，請重新啟動本程式。");
        throw ConnectionLost(lines.join('\n'), sqlCode);
    }
    if (Has(isc_unique_key_violation) || Has(isc_no_dup)) {
        throw DuplicateKey(lines.join('\n'), sqlCode);
    }
    throw SqlError(lines.join('\n'), sqlCode);
}

bool Status::Has(ISC_STATUS code) const {
    // Items are a tag and a value; only a counted string has a length as well.
    for (const ISC_STATUS* item = codes_; *item != isc_arg_end; item += *item == isc_arg_cstring ? 3 : 2) {
        if (item[0] == isc_arg_gds && item[1] == code) {
            return true;
        }
    }
    return false;
}

}  // namespace platform::firebird

/*
 * Plays a payment provider from a script of reply codes. Open hands out sessions that hold only a
 * reference to the network and record orders and the card lock there, where the test reads them,
 * so the network must outlive its sessions.
 */
#pragma once

#include <deque>

#include "platform/error.h"
#include "upload/payment/provider.h"

namespace support {

/// A made-up payment network. Each payment takes the next of `codes`; with none left the connection breaks.
class ScriptedPayments : public upload::PaymentProvider {
public:
    std::unique_ptr<upload::PaymentSession> Open(upload::PayWay) override {
        return available ? std::make_unique<Session>(*this) : nullptr;
    }

    bool available = true;
    std::deque<int> codes;
    int64_t paidBefore = 0;
    std::vector<upload::PaymentOrder> orders;
    bool cardLocked = false;

private:
    class Session : public upload::PaymentSession {
    public:
        explicit Session(ScriptedPayments& network) : network_(network) {}

        upload::PaymentReply Pay(const upload::PaymentOrder& order) override {
            // Recorded before the script is looked at, so an order whose connection breaks is
            // still listed.
            network_.orders.push_back(order);
            if (network_.codes.empty()) {
                throw platform::Error("連線中斷");
            }
            const int code = network_.codes.front();
            network_.codes.pop_front();
            // Whatever the code, an order of 3,000 with 1,000 paid before is answered with an
            // amount of 2,000.
            return {.code = code,
                    .amount = order.amount - network_.paidBefore,
                    .paidBefore = network_.paidBefore,
                    .serial = "0000042",
                    .lastTraceNo = "0000000007",
                    .reference = " REF"};
        }

        upload::CardLockReply SetCardLocked(bool locked) override {
            network_.cardLocked = locked;
            return {};
        }

    private:
        ScriptedPayments& network_;
    };
};

}  // namespace support

#include "widgets/guard.h"

#include <QCoreApplication>
#include <QDebug>

#include "platform/error.h"
#include "platform/prompter.h"

namespace widgets {
namespace {

ExceptionHandler applicationHandler;

}  // namespace

void SetExceptionHandler(ExceptionHandler handler) {
    applicationHandler = std::move(handler);
}

void EndAfterCancelledWait() noexcept {
    QCoreApplication::exit(EXIT_FAILURE);  // every event loop ends, the main one with it
}

void ReportException(const std::exception& error) noexcept {
    try {
        platform::CloseWait();
        if (applicationHandler) {
            applicationHandler(error);
        } else {
            platform::MsgError(platform::MessageOf(error));
        }
    } catch (const std::exception& further) {
        // The handler itself failed, perhaps on an unwritable log. Nobody is left to tell but the terminal.
        qWarning() << error.what() << further.what();
    }
}

}  // namespace widgets

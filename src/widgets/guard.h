#pragma once

#include <QAbstractButton>
#include <exception>
#include <functional>
#include <utility>

#include "platform/registry.h"

// An exception must not cross Qt's event loop, so every slot and event handler that can throw runs guarded.
namespace widgets {

using ExceptionHandler = std::function<void(const std::exception&)>;

/// Installs the application-wide handler. Without one, the exception's message is shown in an error box.
void SetExceptionHandler(ExceptionHandler handler);

/// Hands the exception to the application-wide handler.
void ReportException(const std::exception& error) noexcept;

/// Ends the program, quietly, with exit code 1, where the user would not wait for the settings store.
void EndAfterCancelledWait() noexcept;

/// Runs `work`; an exception goes to the application-wide handler and makes the result false. A wait for the
/// settings store that the user cancelled ends the program instead.
template <class Work>
bool RunGuarded(Work&& work) noexcept {
    try {
        std::forward<Work>(work)();
        return true;
    } catch (const std::exception& error) {
        ReportException(error);
    } catch (const platform::SettingsWaitCancelled&) {
        EndAfterCancelledWait();
    }
    return false;
}

/// Connects a signal to a guarded handler that takes no arguments, for as long as the sender lives.
template <class Sender, class Signal, class Handler>
void On(Sender* sender, Signal signal, Handler handler) {
    QObject::connect(sender, signal, sender, [handler = std::move(handler)] { RunGuarded(handler); });
}

template <class Handler>
void OnClick(QAbstractButton* button, Handler handler) {
    On(button, &QAbstractButton::clicked, std::move(handler));
}

}  // namespace widgets

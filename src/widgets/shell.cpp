/*
 * Keeps the current shell as a stack whose links lie in the ShellScope objects, so scopes must end
 * in the reverse order of their creation. Menu locks are counted, and only the first and the last
 * reach the shell.
 */
#include "widgets/shell.h"

#include <QMdiSubWindow>

#include "widgets/plain_shell.h"

namespace widgets {
namespace {

Shell* current = nullptr;
int menuLocks = 0;

}  // namespace

ShellScope::ShellScope(Shell& shell) : previous_(std::exchange(current, &shell)) {}

ShellScope::~ShellScope() {
    current = previous_;
}

Shell& CurrentShell() {
    static PlainShell plain;
    return current ? *current : plain;
}

MenuLock::MenuLock() {
    if (++menuLocks == 1) {
        CurrentShell().MainMenu1Switch(false);
    }
}

MenuLock::~MenuLock() {
    if (--menuLocks == 0) {
        CurrentShell().MainMenu1Switch(true);
    }
}

void CloseScreen(QWidget& screen) {
    auto* frame = qobject_cast<QMdiSubWindow*>(screen.parentWidget());
    (frame ? frame : &screen)->close();
}

}  // namespace widgets

#include <QGenericPlugin>

#include "e2e/plugin/remote_keyboard.h"

/// QT_QPA_GENERIC_PLUGINS=remote_keyboard gives a program a keyboard that obeys the socket $QAV_KEYBOARD.
class RemoteKeyboardPlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "plugin.json")

public:
    QObject* create(const QString&, const QString&) override {
        return new e2e::RemoteKeyboard(qEnvironmentVariable("QAV_KEYBOARD"));
    }
};

#include "plugin.moc"

/*
 * Declares the window that collects the conversion's settings and owns the TdmTrans that carries
 * it out. The run holds callbacks into the window, so it must not outlive it.
 */
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>

#include "converters/db_move.h"
#include "widgets/dialog.h"
#include "widgets/radio_group.h"

namespace converters {

/// QavDbMove's window. It starts with the values of its last use, and keeps them when it closes.
class TfrmQavDbMove : public widgets::Dialog {
public:
    TfrmQavDbMove();

    void done(int result) override;

private:
    MoveParameters Entered() const;
    TdmTrans::Output OutputToWindow();
    void Browse(QLineEdit& path, const QString& title, QString (MoveParameters::*problemOf)() const);
    void Start();

    QLineEdit* source_ = widgets::Named<QLineEdit>("edtSourcePath");
    QLineEdit* target_ = widgets::Named<QLineEdit>("edtTargetPath");
    QComboBox* kind_ = widgets::Named<QComboBox>("cbKind");
    widgets::RadioGroup* mode_;
    widgets::RadioGroup* backup_;
    QProgressBar* progress_ = widgets::Named<QProgressBar>("pbTransferring");
    QPlainTextEdit* messages_ = widgets::Named<QPlainTextEdit>("Log");
    // Declared last, so the log and the progress bar exist before TdmTrans receives the callbacks
    // that use them. OutputToWindow() runs here before the constructor's body.
    TdmTrans run_{OutputToWindow()};
};

}  // namespace converters

#pragma once

#include "upload/certificates/gca_control.h"

namespace upload {

/// The two "drives" are the folders that the settings Certificates/DriveA and DriveB name.
enum class Drive { A, B };

/// The steps by which the user presents the diskette certificate: certificate, private key, password.
/// Each refusal is explained in a message. After the last step the control is ready to seal.
class DisketteCheck {
public:
    enum class Step { Certificate, Key, Password, Passed, GivenUp };

    static constexpr int kMaxErrorPasswdCount = 3;

    /// With a `checkId`, only the certificate of that holder passes.
    DisketteCheck(TGCACtrl& control, QString checkId);

    Step Current() const { return step_; }

    /// Checks the current step and moves on when it passes. `password` counts in the password step only.
    void Next(Drive drive, const QString& password);
    void Prior();

private:
    void Load(Drive drive, const QString& pattern, QByteArray& buffer, const QString& whenMissing, Step next);
    void CheckPassword(const QString& password);
    void RefusePassword();
    void StartOver(const QString& reason);

    TGCACtrl& control_;
    QString checkId_;
    Step step_ = Step::Certificate;
    int attempts_ = 1;
};

/// The folder that stands for `drive`.
QString DriveFolder(Drive drive);

}  // namespace upload

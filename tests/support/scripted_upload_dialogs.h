#pragma once

#include <QStringList>

#include "upload/certificates/diskette_check.h"
#include "upload/dialogs.h"

namespace support {

/// The upload engine's dialogs for tests. Each question takes the next of its answers, and is cancelled when
/// there is none left.
class ScriptedUploadDialogs : public upload::UploadDialogs {
public:
    std::optional<QString> AskPassword(const QString&) override { return Next(passwords); }

    std::optional<QString> AskPin() override {
        ++pinQuestions;
        return Next(pins);
    }

    /// Reads drive A and tries one of the `passwords`.
    bool CheckDiskette(upload::DisketteCheck& check, const QString&) override {
        for (const QString& entry : {QString(), QString(), Next(passwords).value_or(QString())}) {
            check.Next(upload::Drive::A, entry);
        }
        return check.Current() == upload::DisketteCheck::Step::Passed;
    }

    void ShowErrorWithHelp(const QString& text, const QString&) override { shown << text; }
    void ShowInstalmentNotice(const QString& url, const QString& data) override { shown << url + ' ' + data; }
    void ShowPage(const QString& htmlFile, const QString&) override { shown << htmlFile; }

    QStringList passwords;
    QStringList pins;
    int pinQuestions = 0;
    /// What the three Show functions were given.
    QStringList shown;

private:
    static std::optional<QString> Next(QStringList& answers) {
        return answers.isEmpty() ? std::nullopt : std::optional(answers.takeFirst());
    }
};

}  // namespace support

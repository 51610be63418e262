/*
 * Declares the window that holds the chosen format and source files and passes both to the preview
 * and conversion functions.
 */
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "converters/tab_dump.h"
#include "widgets/dialog.h"

namespace converters {

/// TabDump's window.
class TForm1 : public widgets::Dialog {
public:
    TForm1();

    /// Takes the source files; their folder becomes the target.
    void SetFiles(const QStringList& files);

private:
    bool HasFormat() const;
    bool HasFiles() const;
    const TabDumpFormat& Format() const;
    void BrowseFiles();
    void BrowseTarget();

    QComboBox* formats_ = widgets::Named<QComboBox>("ComboBox1");
    QLineEdit* sources_ = widgets::Named<QLineEdit>("Edit1");
    QLineEdit* target_ = widgets::Named<QLineEdit>("Edit2");
    QPlainTextEdit* preview_ = widgets::Named<QPlainTextEdit>("Memo1");
    // The full paths that are converted; the source field is only a summary of them. SetFiles()
    // replaces the list and the fields together.
    QStringList files_;
};

}  // namespace converters

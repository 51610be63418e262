#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolBar>
#include <memory>

#include "widgets/dialog.h"

class QPrinter;

namespace widgets {

/// What the two text viewers share: the text, and saving, opening, printing and the choice of font.
class TextWindow : public Dialog {
public:
    ~TextWindow() override;

    /// Shows the file as plain text: UTF-8, or CP950 when it is not that.
    void LoadFromFile(const QString& fileName);
    void SaveToFile(const QString& fileName) const;

protected:
    TextWindow();

    virtual void Open(const QString& fileName) { LoadFromFile(fileName); }
    QAction* AddTool(const QString& caption, const QString& hint, std::function<void()> onClick);
    void AddCloseTool();

    QToolBar* tools_ = new QToolBar;
    QPlainTextEdit* redText_ = Named<QPlainTextEdit>("redText");
    QList<QAction*> fileTools_;  ///< Save, open and font, which a help text does without.

private:
    QPrinter& Printer();
    void ChooseAndSave();
    void ChooseAndOpen();
    void SetUpPrinter();
    void Print();

    std::unique_ptr<QPrinter> printer_;
};

/// The read-only viewer with search, for error lists, logs, notices and help.
class TfrmTextView : public TextWindow {
public:
    TfrmTextView();

    /// Loads the file. `sType` empty: plain text. "login": a notice. Anything else: the caption of a help
    /// text. Notices and help may be text, HTML or RTF.
    void GetFile(const QString& fileName, const QString& sType = {});

    /// Selects the next or the previous occurrence, whatever its case; false when there is none.
    bool FindTextW(const QString& searchText, bool down);
    /// Shows every whole-word occurrence in bold red, or in regular black again.
    void MarkString(const QString& word);
    void UnMarkString(const QString& word);

private:
    void keyPressEvent(QKeyEvent* event) override;
    void Open(const QString& fileName) override { GetFile(fileName); }
    void LoadDocument(const QString& fileName);
    void FormatWord(const QString& word, const QColor& color, QFont::Weight weight);

    QLineEdit* edtSearch_ = Named<QLineEdit>("edtSearch");
};

/// The editable viewer of the audit's error list.
class TfrmTextViewMemo : public TextWindow {
public:
    TfrmTextViewMemo();

    /// Loads the file when it exists.
    void SetFileName(const QString& fileName);
};

}  // namespace widgets

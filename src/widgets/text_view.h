#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolBar>
#include <memory>

#include "widgets/background_work.h"
#include "widgets/dialog.h"
#include "widgets/viewer/text_viewport.h"

class QPrinter;

namespace widgets {

class PrintedLines;

/// What the two text viewers share: the text, and saving, opening, printing and the choice of font. A plain
/// text of any size shows in `redText`, which reads only what is in sight; a document (a notice, a help
/// text) and a text being edited show in `redDocument`.
class TextWindow : public Dialog {
public:
    ~TextWindow() override;

    /// Shows the file as plain text: UTF-8, or CP950 when it is not that.
    virtual void LoadFromFile(const QString& fileName);
    /// Writes the lines as UTF-8 with a byte-order mark and CR LF, all or nothing.
    void SaveToFile(const QString& fileName);
    /// Prints on the printer as it is set up, page by page with the progress shown; a PDF file takes its
    /// name only once it is complete.
    void PrintOn(QPrinter& printer);

    /// Escape stops the work under way rather than closing the window.
    void reject() override;

    /// What a print is called, in the print queue and as the name that the print dialog proposes for a PDF.
    void SetPrintName(const QString& name) { printName_ = name; }
    const QString& PrintName() const { return printName_; }

protected:
    TextWindow();

    virtual void Open(const QString& fileName) { LoadFromFile(fileName); }
    QAction* AddTool(const QString& caption, const QString& hint, std::function<void()> onClick);
    void AddCloseTool();
    /// Shows `redDocument` in place of `redText`, or the other way round.
    void ShowDocument(bool document);
    bool ShowsDocument() const { return !redDocument_->isHidden(); }

    QToolBar* tools_ = new QToolBar;
    TextViewport* redText_ = Named<TextViewport>("redText");
    QPlainTextEdit* redDocument_ = Named<QPlainTextEdit>("redDocument");
    QList<QAction*> fileTools_;  ///< Save, open and font, which a help text does without.
    QList<QAction*> allTools_;   ///< Turned off while the text is saved, printed or searched.

private:
    QPrinter& Printer();
    QWidget& Shown() const;
    std::unique_ptr<PrintedLines> LinesToPrint() const;
    void ChooseAndSave();
    void ChooseAndOpen();
    void SetUpPrinter();
    void Print();

    std::unique_ptr<QPrinter> printer_;
    /// The audit's error list, which the memo shows, until the window is told what it shows.
    QString printName_ = "營業稅審核錯誤清單";
    BackgroundWork work_;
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

/// The editable viewer of the audit's error list. A file too large to edit at once is shown read-only, and
/// the window says so.
class TfrmTextViewMemo : public TextWindow {
public:
    TfrmTextViewMemo();

    /// Loads the file when it exists.
    void SetFileName(const QString& fileName);
    void LoadFromFile(const QString& fileName) override;

private:
    QLabel* lblReadOnly_ = Named<QLabel>("lblReadOnly");
};

}  // namespace widgets

#pragma once

#include <QString>

namespace widgets {

/// The one button of a notice: "確定" or "關閉視窗".
enum class NoticeButton { OK, Close };

// The three notice forms. An empty caption means "說明".

/// A short text.
struct TfrmMsgForm2 {
    static void PdShowDescription(const QString& message, const QString& caption, NoticeButton button);
};

/// A red text below the fixed notice on the payment site's encryption.
struct TfrmMsgForm3 {
    static void PdShowDescription(const QString& message, const QString& caption, NoticeButton button);
};

/// A long text that scrolls.
struct TfrmMsgForm5 {
    static void PdShowDescription(const QString& message, const QString& caption, NoticeButton button);
};

/// Shows a local HTML page; its links open in the browser. Nothing happens when the file is missing.
/// A width or height of 0 keeps the window's own.
void ShowWebMsg(const QString& htmlFile, const QString& caption = {}, int width = 0, int height = 0);

}  // namespace widgets

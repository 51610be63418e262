/*
 * Shows a frameless start window with logo, program title, version and readme text, and opens the
 * notice on top of it. `ShowSplash` blocks in `exec` until the window closes. One repeating timer
 * drives both the short slide of the readme box and the automatic closing, which also waits until
 * the notice has been dealt with. Both depend on `ticks_`, the number of timer ticks so far.
 */
#include "appbase/splash.h"

#include <QDialog>
#include <QGridLayout>
#include <QTimer>

#include "common/version_file.h"
#include "platform/encoding.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/prompter.h"
#include "platform/settings.h"
#include "widgets/guard.h"
#include "widgets/look.h"
#include "widgets/text_view.h"

namespace appbase {
namespace {

using widgets::PlainLabel;

constexpr int kTickMs = 150;
constexpr int kTicksShown = 50;
// The readme box moves 5 pixels a tick, so its 20 pixels are done after 4 ticks, or 0.6 seconds.
constexpr int kSlideDistance = 20;
constexpr int kSlideStep = 5;
constexpr int kLogoPixels = 150;
constexpr int kReadmeWidth = 400;

QLabel* Logo() {
    auto* logo = new QLabel("稅");
    logo->setFixedSize(kLogoPixels, kLogoPixels);
    logo->setAlignment(Qt::AlignCenter);
    logo->setStyleSheet(
        QString("border: 6px solid %1; border-radius: 24px; color: %1; font-size: 88px; font-weight: bold")
            .arg(widgets::kNavy.name()));
    return logo;
}

/// An unreadable file leaves the box out; the splash still shows.
QLabel* ReadmeBox(const QString& path) {
    QLabel* box = PlainLabel({});
    box->setWordWrap(true);
    box->setFixedWidth(kReadmeWidth);
    box->setStyleSheet(QString("background: %1; color: white; border: 2px solid silver; padding: 12px")
                           .arg(widgets::kNavy.name()));
    try {
        // The bytes are decoded as UTF-8 or CP950, and the line ends are unified before the label
        // gets the text. Only a `FileError` is caught here; any other exception leaves the
        // constructor of the splash.
        box->setText(widgets::WithLineFeeds(platform::FromUtf8OrCp950(platform::ReadFile(path))).trimmed());
    } catch (const platform::FileError&) {
        box->hide();
    }
    return box;
}

void ShowNotice() {
    const QString rtf = platform::ProgramFile("notice.rtf");
    widgets::TfrmTextView viewer;
    // The RTF notice is preferred; the HTML one is the fallback and is not checked for existence
    // here.
    viewer.GetFile(platform::FileExists(rtf) ? rtf : platform::ProgramFile("notice.html"), "login");
    viewer.ShowModal();
}

/// The splash window. A key, a click or the lapse of a few seconds closes it.
class TfrmQAVLogo : public QDialog {
public:
    TfrmQAVLogo(SplashMode mode, const QString& readme)
        : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint) {
        setWindowTitle("網路報稅系統");
        setObjectName("splash");
        setStyleSheet("#splash { background: white; border: 1px solid silver }");
        middle_->addWidget(Logo());
        middle_->addWidget(ReadmeBox(readme));

        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(36, 28, 36, 24);
        const auto addLine = [layout](QLabel* line) { layout->addWidget(line, 0, Qt::AlignHCenter); };
        addLine(widgets::HeadingLabel(platform::Setting("Program", "Title")));
        layout->addLayout(middle_);
        addLine(PlainLabel("Version " + common::gVersion));
        addLine(PlainLabel(common::gVersionDateText));
        addLine(PlainLabel("最佳執行解析度應設為800*600 小字型", widgets::kHintGrey));
        // In About mode the line stays in the layout with an empty text, since there the user is
        // not asked to continue.
        addLine(PlainLabel(mode == SplashMode::Welcome ? "歡迎使用營業稅建檔系統請按任意鍵繼續 ..." : "",
                           widgets::kNavy));
        // With `ticks_` still 0 this sets the starting position, before the window is first shown.
        SlideReadme();

        widgets::On(&timer_, &QTimer::timeout, [this] { Tick(); });
        timer_.start(kTickMs);
        // A zero timer fires once the event loop of `exec` is running, so the notice opens after
        // the splash and not from within its constructor. The notice is modal with a loop of its
        // own, in which ticks go on counting; `noticeRead_` is set once that call has returned.
        QTimer::singleShot(0, this, [this] {
            widgets::RunGuarded(ShowNotice);
            noticeRead_ = true;
        });
    }

private:
    void keyPressEvent(QKeyEvent*) override { accept(); }
    void mousePressEvent(QMouseEvent*) override { accept(); }

    void Tick() {
        ++ticks_;
        SlideReadme();
        // Closes on the 51st tick at the earliest, about 7.65 seconds at 150 ms each. If the
        // notice is still open then, the first tick after it closes ends the splash.
        if (ticks_ > kTicksShown && noticeRead_) {
            accept();
        }
    }

    void SlideReadme() {
        constexpr int kGap = 30;
        // The spacing shrinks by as much as the right margin grows, so their sum stays 50 and the
        // row keeps its width while the box slides left. At tick 0 they are 50 and 0, at tick 1 45
        // and 5, and from tick 4 on 30 and 20.
        const int slid = std::min(kSlideDistance, ticks_ * kSlideStep);
        middle_->setSpacing(kGap + kSlideDistance - slid);
        middle_->setContentsMargins(0, kGap / 2, slid, kGap / 2);
    }

    QHBoxLayout* middle_ = new QHBoxLayout;
    QTimer timer_;
    int ticks_ = 0;
    bool noticeRead_ = false;
};

}  // namespace

bool ShowSplash(SplashMode mode) {
    const QString readme = platform::ProgramFile("readme.txt");
    if (!platform::FileExists(readme)) {
        platform::ShowMessage("Readme file is not found. System close");
        return false;
    }
    // How the splash was closed makes no difference: the result of `exec` is ignored and the
    // program goes on.
    TfrmQAVLogo(mode, readme).exec();
    return true;
}

}  // namespace appbase

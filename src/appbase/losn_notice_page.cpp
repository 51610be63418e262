#include "appbase/losn_notice_page.h"

#include "widgets/look.h"

namespace appbase {

TfrmMsgForm1::TfrmMsgForm1() : Dialog("公告") {
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    Body().addWidget(widgets::HeadingLabel("修改稅籍編號"), 0, Qt::AlignHCenter);
}

void TfrmMsgForm1::AddStatus(const QString& text) {
    Body().addWidget(widgets::PlainLabel(text, widgets::kAlertRed));
}

void TfrmMsgForm1::AddLines(const QStringList& lines) {
    Body().addWidget(widgets::PlainLabel(lines.join('\n')));
}

void TfrmMsgForm1::AddRule() {
    auto* rule = new QFrame;
    rule->setFrameStyle(static_cast<int>(QFrame::HLine) | QFrame::Sunken);
    Body().addWidget(rule);
}

}  // namespace appbase

#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>

// The fonts and colours that all screens share.
namespace widgets {

inline constexpr QColor kNavy(0x14, 0x2B, 0x6B);
inline constexpr QColor kAlertRed(0xC6, 0x28, 0x28);
inline constexpr QColor kHintGrey(0x5F, 0x66, 0x70);

QFont ScreenFont();
QFont HeadingFont();
/// A Chinese character is exactly two columns wide, as fixed-column lists need.
QFont FixedFont();

/// A label that shows its text as it stands: no markup, and CR breaks the line as LF does.
QLabel* PlainLabel(const QString& text, const QColor& color = {});
QLabel* HeadingLabel(const QString& text);

void SetTextColor(QWidget& widget, const QColor& color);

/// Turns CR LF and lone CR into LF, the only line break that Qt's controls know.
QString WithLineFeeds(QString text);

}  // namespace widgets

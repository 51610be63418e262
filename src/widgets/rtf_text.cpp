/*
 * Extracts the plain text of an RTF document. Read cuts the input into tokens and passes each to a
 * handler; what is text ends in AddByte, which gathers CP950 bytes until they are decoded. The
 * group stack remembers, for each open brace, whether its content is hidden.
 */
#include "widgets/rtf_text.h"

#include <QRegularExpression>
#include <vector>

#include "platform/encoding.h"

namespace widgets {
namespace {

class RtfReader {
public:
    QString Read(const QByteArray& rtf) {
        static const QRegularExpression token(R"(\\([a-z]+)(-?\d+)? ?|\\'([0-9a-fA-F]{2})|\\(.)|([^\r\n]))");
        // Latin-1 maps each byte to one character and back, so bytes above 127 survive the
        // matching.
        for (const QRegularExpressionMatch& match : token.globalMatch(QString::fromLatin1(rtf))) {
            if (match.hasCaptured(1)) {
                OnWord(match.captured(1), match.captured(2).toInt());
            } else if (match.hasCaptured(3)) {
                AddByte(static_cast<char>(match.captured(3).toInt(nullptr, 16)));
            } else if (match.hasCaptured(4)) {
                OnSymbol(match.captured(4)[0].toLatin1());
            } else {
                OnCharacter(match.captured(5)[0].toLatin1());
            }
        }
        return text_ + platform::FromCp950(bytes_);
    }

private:
    struct Group {
        bool hidden = false;
        int fallbackLength = 1;  // how many bytes repeat a \u character for older readers
    };

    void OnWord(const QString& word, int number) {
        static const QStringList hiddenGroups{"fonttbl", "colortbl", "stylesheet", "info", "pict"};
        Group& group = groups_.back();
        if (hiddenGroups.contains(word)) {
            // Hides the rest of this group and the groups inside it, until its closing brace.
            group.hidden = true;
        } else if (word == "par" || word == "line") {
            AddByte('\n');
        } else if (word == "tab") {
            AddByte('\t');
        } else if (word == "uc") {
            group.fallbackLength = number;
        } else if (word == "u" && !group.hidden) {
            text_ += platform::FromCp950(std::exchange(bytes_, {})) + QChar(static_cast<char16_t>(number));
            toSkip_ = group.fallbackLength;
        }
    }

    void OnSymbol(char symbol) {
        if (symbol == '*') {
            groups_.back().hidden = true;
        } else if (symbol == '\\' || symbol == '{' || symbol == '}') {
            AddByte(symbol);
        }
    }

    void OnCharacter(char character) {
        if (character == '{') {
            // A new group starts as a copy of the one around it and so inherits its settings.
            groups_.push_back(groups_.back());
        } else if (character != '}') {
            AddByte(character);
        } else if (groups_.size() > 1) {
            groups_.pop_back();
        }
    }

    void AddByte(char byte) {
        if (toSkip_ > 0) {
            --toSkip_;
        } else if (!groups_.back().hidden && byte != '\0') {
            bytes_ += byte;
        }
    }

    std::vector<Group> groups_{Group{}};
    QString text_;
    QByteArray bytes_;  // collected, because one Chinese character is two of them
    int toSkip_ = 0;
};

}  // namespace

QString TextOfRtf(const QByteArray& rtf) {
    return RtfReader().Read(rtf);
}

}  // namespace widgets

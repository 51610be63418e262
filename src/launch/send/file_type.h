#pragma once

#include <QString>

// The file type ".ozet", through which the filing web site starts QavSend: a MIME type and a desktop entry in
// the user's data folder. Both functions throw when the desktop's database could not be brought up to date.
namespace launch {

/// Makes "`program` /browser FILE" the default command for the type.
void SetDovrelMIME(const QString& program);

void DelDovrelMIME();

}  // namespace launch

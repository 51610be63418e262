#pragma once

#include <QByteArray>
#include <QString>

#include "components/pdf_text_map.h"

namespace platform {
class AtomicFile;
}

namespace components {

/// Makes the text of a PDF that this system wrote copy out, and be found, as the characters that its pages
/// show: each font's map from glyphs to text is written anew where it names a glyph by another character
/// that the font draws alike (see ShownCharacter). The new maps are appended as an update of the file, so
/// that no page is decoded or composed again, only copied. `drawn` tells, for the fonts that it names, which
/// character each glyph drew (see MendedTextMap). A PDF whose maps need nothing stays as it is,
/// and so does an enciphered one that opens without a password: mend before enciphering. Throws
/// platform::Error when the PDF cannot be read, as one that needs a password cannot.
void MendPdfText(QByteArray& pdf, const DrawnFonts& drawn = {});

/// The same for a PDF just written into a file that takes its name only at its commit: the update is
/// appended to what was written.
void MendPdfText(platform::AtomicFile& pdf, const DrawnFonts& drawn = {});

}  // namespace components

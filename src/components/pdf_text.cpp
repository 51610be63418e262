#include "components/pdf_text.h"

#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <map>
#include <set>

#include <qpdf/qpdf-c.h>

#include "platform/error.h"
#include "platform/files.h"

namespace components {
namespace {

/// An object of the PDF by its number and generation.
using ObjectId = std::pair<int, int>;
/// The maps that need mending, by their object, each as it is to be written anew.
using MendedMaps = std::map<ObjectId, QByteArray>;

/// Reads the PDF's fonts through qpdf, which throws nothing: each step that fails leaves an error to ask for.
class FontReader {
public:
    FontReader(qpdf_data pdf, const DrawnFonts& drawn) : pdf_(pdf), drawn_(drawn) {}

    /// Mends the maps of the fonts `named`, found in the file's text beforehand, or else those of the fonts
    /// of every page. Walking the pages makes qpdf keep every page's objects until it is done, which for a
    /// long printout costs more than the file itself.
    MendedMaps MendedFonts(const std::optional<std::set<ObjectId>>& named) {
        if (named) {
            for (const auto& [number, generation] : *named) {
                MendFont(qpdf_get_object_by_id(pdf_, number, generation));
            }
            return std::move(mended_);
        }
        return MendedFontsOfEveryPage();
    }

private:
    MendedMaps MendedFontsOfEveryPage() {
        const int pages = qpdf_get_num_pages(pdf_);
        for (int page = 0; page < pages; ++page) {
            MendFontsOf(ResourcesOf(qpdf_get_page_n(pdf_, page)));
            qpdf_oh_release_all(pdf_);  // each page's handles, so that a long file needs no more memory
        }
        return std::move(mended_);
    }

    /// The page's resources, which it may take from a node above it in the page tree.
    qpdf_oh ResourcesOf(qpdf_oh node) const {
        for (int depth = 0; depth < kDeepestTree && qpdf_oh_is_dictionary(pdf_, node); ++depth) {
            if (qpdf_oh_has_key(pdf_, node, "/Resources")) {
                return qpdf_oh_get_key(pdf_, node, "/Resources");
            }
            node = qpdf_oh_get_key(pdf_, node, "/Parent");
        }
        return qpdf_oh_new_null(pdf_);
    }

    /// The values of a dictionary, asked for before any is looked into, for qpdf walks one at a time.
    std::vector<qpdf_oh> ValuesOf(qpdf_oh dictionary) const {
        std::vector<qpdf_oh> values;
        if (qpdf_oh_is_dictionary(pdf_, dictionary)) {
            std::vector<QByteArray> keys;
            qpdf_oh_begin_dict_key_iter(pdf_, dictionary);
            while (qpdf_oh_dict_more_keys(pdf_)) {
                keys.emplace_back(qpdf_oh_dict_next_key(pdf_));
            }
            for (const QByteArray& key : keys) {
                values.push_back(qpdf_oh_get_key(pdf_, dictionary, key.constData()));
            }
        }
        return values;
    }

    /// False when the object was looked at before, for pages share their resources and fonts.
    bool IsNew(qpdf_oh object) {
        return !qpdf_oh_is_indirect(pdf_, object) ||
               seen_.insert({qpdf_oh_get_object_id(pdf_, object), qpdf_oh_get_generation(pdf_, object)})
                   .second;
    }

    /// Mends the maps of the fonts that `resources` names, and of those that its forms name.
    void MendFontsOf(qpdf_oh resources) {
        if (!qpdf_oh_is_dictionary(pdf_, resources) || !IsNew(resources)) {
            return;
        }
        for (const qpdf_oh font : ValuesOf(qpdf_oh_get_key(pdf_, resources, "/Font"))) {
            MendFont(font);
        }
        for (const qpdf_oh form : ValuesOf(qpdf_oh_get_key(pdf_, resources, "/XObject"))) {
            if (qpdf_oh_is_stream(pdf_, form)) {
                MendFontsOf(qpdf_oh_get_key(pdf_, qpdf_oh_get_dict(pdf_, form), "/Resources"));
            }
        }
    }

    /// Mends the font's map, unless it has none of its own or it was mended already.
    void MendFont(qpdf_oh font) {
        const qpdf_oh map = qpdf_oh_get_key_if_dict(pdf_, font, "/ToUnicode");
        if (qpdf_oh_is_stream(pdf_, map) && qpdf_oh_is_indirect(pdf_, map) && IsNew(map)) {
            MendMap(map, DrawnWith(font), GlyphCount(font));
        }
    }

    /// What was drawn with the font, by its name less the tag of a subset.
    const DrawnGlyphs* DrawnWith(qpdf_oh font) const {
        QByteArray name = qpdf_oh_get_name(pdf_, qpdf_oh_get_key_if_dict(pdf_, font, "/BaseFont"));
        name = name.mid(1);
        if (const qsizetype tag = name.indexOf('+'); tag == kSubsetTag) {
            name = name.mid(tag + 1);
        }
        const auto found = std::ranges::find(drawn_, name, &DrawnGlyphs::font);
        return found == drawn_.end() ? nullptr : &*found;
    }

    /// The number of glyphs of a composite font, as far as the widths that it gives them go.
    quint32 GlyphCount(qpdf_oh font) const {
        const qpdf_oh glyphs =
            qpdf_oh_get_array_item(pdf_, qpdf_oh_get_key_if_dict(pdf_, font, "/DescendantFonts"), 0);
        const qpdf_oh widths = qpdf_oh_get_key_if_dict(pdf_, glyphs, "/W");
        const int items = qpdf_oh_get_array_n_items(pdf_, widths);
        quint32 count = 0;
        for (int item = 0; item + 1 < items; item += 2) {
            // Either "first [width ...]" or "first last width".
            const auto first =
                static_cast<quint32>(qpdf_oh_get_int_value(pdf_, qpdf_oh_get_array_item(pdf_, widths, item)));
            const qpdf_oh next = qpdf_oh_get_array_item(pdf_, widths, item + 1);
            if (qpdf_oh_is_array(pdf_, next)) {
                count = std::max(count, first + static_cast<quint32>(qpdf_oh_get_array_n_items(pdf_, next)));
            } else {
                count = std::max(count, static_cast<quint32>(qpdf_oh_get_int_value(pdf_, next)) + 1);
                ++item;
            }
        }
        return count;
    }

    void MendMap(qpdf_oh map, const DrawnGlyphs* drawn, quint32 glyphCount) {
        unsigned char* data = nullptr;
        size_t size = 0;
        qpdf_oh_get_stream_data(pdf_, map, qpdf_dl_generalized, nullptr, &data, &size);
        const auto freeData = qScopeGuard([data] { free(data); });  // NOLINT: qpdf allocates with malloc
        const QByteArray cmap(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
        if (std::optional<QByteArray> text = MendedTextMap(cmap, drawn, glyphCount)) {
            mended_[{qpdf_oh_get_object_id(pdf_, map), qpdf_oh_get_generation(pdf_, map)}] = *text;
        }
    }

    static constexpr int kDeepestTree = 64;
    /// The length of the tag, such as "ABCDEF", that names a subset of a font.
    static constexpr qsizetype kSubsetTag = 6;
    qpdf_data pdf_;
    const DrawnFonts& drawn_;
    std::set<ObjectId> seen_;
    MendedMaps mended_;
};

/// The fonts that name a map of their glyphs, read from the PDF's text a piece at a time: the objects in
/// which "/ToUnicode" stands. A PDF that packs objects into compressed streams hides them from the text:
/// then there is no list.
class FontReferences {
public:
    void Read(QByteArrayView piece) {
        const QByteArray text = carried_ + piece.toByteArray();
        packed_ = packed_ || text.contains("/ObjStm");
        for (qsizetype at = text.indexOf(kKey); at >= 0; at = text.indexOf(kKey, at + 1)) {
            if (const std::optional<ObjectId> object = ObjectBefore(text, at)) {
                objects_.insert(*object);
            }
        }
        // What a font's head and its key, cut by the end of the piece, need to be found in the next one.
        carried_ = text.right(kLongestHead);
    }

    std::optional<std::set<ObjectId>> Objects() const {
        return packed_ ? std::nullopt : std::optional(objects_);
    }

private:
    static constexpr QByteArrayView kKey = "/ToUnicode";
    /// How far before its key a font's "<number> <generation> obj" may stand.
    static constexpr qsizetype kLongestHead = 4096;

    /// The object whose head is the last "<number> <generation> obj" before `at`.
    static std::optional<ObjectId> ObjectBefore(const QByteArray& text, qsizetype at) {
        static const QRegularExpression kHead(R"((\d{1,10})\s+(\d{1,5})\s+obj\b)");
        const qsizetype from = std::max<qsizetype>(0, at - kLongestHead);
        std::optional<ObjectId> object;
        for (const QRegularExpressionMatch& head :
             kHead.globalMatch(QString::fromLatin1(text.mid(from, at - from)))) {
            object = ObjectId{head.captured(1).toInt(), head.captured(2).toInt()};
        }
        return object;
    }

    QByteArray carried_;
    bool packed_ = false;
    std::set<ObjectId> objects_;
};

/// Where the last cross-reference section of the PDF starts, as its end says.
qint64 LastCrossReference(QByteArrayView tail) {
    static const QRegularExpression kOffset(R"(startxref\s+(\d+)\s+%%EOF)");
    qint64 offset = -1;
    for (const QRegularExpressionMatch& match : kOffset.globalMatch(QString::fromLatin1(tail))) {
        offset = match.captured(1).toLongLong();
    }
    if (offset < 0) {
        throw platform::Error("PDF檔不完整，找不到交互參照表。");
    }
    return offset;
}

/// The update that replaces the mended maps: the maps as new revisions of their objects, their
/// cross-reference section, and a trailer that leads from it to the sections before.
QByteArray Update(qpdf_data pdf, const MendedMaps& mended, qint64 size, qint64 previous) {
    QByteArray update = "\n";
    QByteArray references = "xref\n";
    for (const auto& [object, text] : mended) {
        const auto [number, generation] = object;
        references += QString("%1 1\n%2 %3 n \n")
                          .arg(number)
                          .arg(size + update.size(), 10, 10, QChar('0'))
                          .arg(generation, 5, 10, QChar('0'))
                          .toLatin1();
        update += QString("%1 %2 obj\n<< /Length %3 >>\nstream\n")
                      .arg(number)
                      .arg(generation)
                      .arg(text.size())
                      .toLatin1() +
                  text + "\nendstream\nendobj\n";
    }
    const qint64 start = size + update.size();
    QByteArray trailer = "trailer\n<<";
    const qpdf_oh last = qpdf_get_trailer(pdf);
    for (const char* key : {"/Size", "/Root", "/Info", "/ID"}) {
        if (qpdf_oh_has_key(pdf, last, key)) {
            trailer += QByteArray(" ") + key + ' ' + qpdf_oh_unparse(pdf, qpdf_oh_get_key(pdf, last, key));
        }
    }
    trailer += " /Prev " + QByteArray::number(previous) + " >>\nstartxref\n" + QByteArray::number(start) +
               "\n%%EOF\n";
    return update + references + trailer;
}

/// What must be appended to a PDF of `size` bytes that `read` has qpdf read, to mend its maps; empty when
/// nothing needs it. `tail` gives as much of the file's end as holds the offset of its last
/// cross-reference section.
QByteArray UpdateOf(const std::function<void(qpdf_data)>& read, qint64 size,
                    const std::function<QByteArray(qsizetype)>& tail,
                    const std::optional<std::set<ObjectId>>& named, const DrawnFonts& drawn) {
    qpdf_data pdf = qpdf_init();
    const auto cleanUp = qScopeGuard([&pdf] { qpdf_cleanup(&pdf); });
    qpdf_silence_errors(pdf);
    qpdf_set_suppress_warnings(pdf, QPDF_TRUE);
    qpdf_set_attempt_recovery(pdf, QPDF_FALSE);
    const auto check = [&pdf] {
        if (qpdf_has_error(pdf)) {
            throw platform::Error(QString("PDF檔無法讀取：") +
                                  qpdf_get_error_full_text(pdf, qpdf_get_error(pdf)));
        }
    };
    read(pdf);
    check();
    if (qpdf_is_encrypted(pdf)) {
        return {};
    }
    const MendedMaps mended = FontReader(pdf, drawn).MendedFonts(named);
    check();
    constexpr qsizetype kTail = 1024;
    return mended.empty()
               ? QByteArray()
               : Update(pdf, mended, size, LastCrossReference(tail(std::min<qint64>(kTail, size))));
}

/// Hands the whole file to `take` a piece at a time, so that a long file costs no more memory.
void ReadInPieces(QFile& file, const std::function<void(QByteArrayView)>& take) {
    constexpr qint64 kPiece = 1 << 20;
    QByteArray piece(kPiece, Qt::Uninitialized);
    qint64 done = 0;
    qint64 read = 0;
    file.seek(0);
    while ((read = file.read(piece.data(), kPiece)) > 0) {
        take(QByteArrayView(piece.constData(), read));
        done += read;
    }
    if (read < 0 || done != file.size()) {
        throw platform::FileError("無法讀取PDF檔：" + file.errorString());
    }
}

}  // namespace

void MendPdfText(QByteArray& pdf, const DrawnFonts& drawn) {
    const QByteArray& bytes = pdf;
    FontReferences references;
    references.Read(bytes);
    pdf += UpdateOf(
        [&bytes](qpdf_data reader) {
            qpdf_read_memory(reader, "PDF", bytes.constData(), static_cast<unsigned long long>(bytes.size()),
                             nullptr);
        },
        bytes.size(), [&bytes](qsizetype length) { return bytes.right(length); }, references.Objects(),
        drawn);
}

void MendPdfText(platform::AtomicFile& pdf, const DrawnFonts& drawn) {
    // qpdf reads the file itself, only the objects that it needs: a long printout is neither held nor
    // mapped whole, so that mending it costs little more memory than mending a short one (qpdf's table of
    // the file's objects grows with the pages).
    const QString path = pdf.WrittenSoFar();
    QFile written(path);
    if (!written.open(QIODevice::ReadOnly)) {
        throw platform::FileError("無法讀取PDF檔：" + written.errorString());
    }
    FontReferences references;
    ReadInPieces(written, [&references](QByteArrayView piece) { references.Read(piece); });
    const qint64 size = written.size();
    const QByteArray name = QFile::encodeName(path);
    pdf.Write(UpdateOf([&name](qpdf_data reader) { qpdf_read(reader, name.constData(), nullptr); }, size,
                       [&written, size](qsizetype length) {
                           written.seek(size - length);
                           return written.read(length);
                       },
                       references.Objects(), drawn));
}

}  // namespace components

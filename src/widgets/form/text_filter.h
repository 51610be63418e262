#pragma once

#include <QString>

namespace widgets {

/// The classes of ASCII characters that an edit keeps; combine them with `|`.
enum TRDXValidTextTypeMember : unsigned {
    ceftUpperCase = 1,
    ceftLowerCase = 2,
    ceftNumber = 4,
    ceftSpace = 8,
    ceftSymbol = 16,
};

inline constexpr unsigned kAllTextTypes = ceftUpperCase | ceftLowerCase | ceftNumber | ceftSpace | ceftSymbol;

/// What an edit does with Chinese and other wide characters.
enum class TRDXUseBig5Type {
    cubAllow,  ///< keeps them
    cubOnly,   ///< keeps them and widens the ASCII characters too
    cubNo,     ///< narrows those that have an ASCII form and drops the others
};

inline constexpr QStringView kAllSymbols = uR"(!@#$%^&*()_+~{}:"|<>?-=`[];'\,./)";
/// Without the "|", which separates the fields of the exported files.
inline constexpr QStringView kExportableSymbols = uR"(!@#$%^&*()_+~{}:"<>?-=`[];'\,./)";

/// What the user can type or paste into an edit. When only one letter case is allowed, the other is
/// converted.
struct TextFilter {
    unsigned ValidTextType = kAllTextTypes;
    TRDXUseBig5Type UseBig5Type = TRDXUseBig5Type::cubAllow;
    QStringView ValidSymbols = kAllSymbols;

    QString Apply(QStringView text) const;
};

inline constexpr TextFilter kDigits{ceftNumber, TRDXUseBig5Type::cubNo};
inline constexpr TextFilter kSignedDigits{ceftNumber | ceftSymbol, TRDXUseBig5Type::cubNo, u"-"};
inline constexpr TextFilter kDecimal{ceftNumber | ceftSymbol, TRDXUseBig5Type::cubNo, u"-."};
inline constexpr TextFilter kCapitals{ceftUpperCase, TRDXUseBig5Type::cubNo};
inline constexpr TextFilter kCapitalsAndDigits{ceftUpperCase | ceftNumber, TRDXUseBig5Type::cubNo};
inline constexpr TextFilter kFullWidth{kAllTextTypes, TRDXUseBig5Type::cubOnly};
inline constexpr TextFilter kExportableText{kAllTextTypes, TRDXUseBig5Type::cubAllow, kExportableSymbols};

/// Whether `text` fits `mask` position by position: " " a space, "!" one of `symbols`, "9" a digit, "E" a
/// letter, "CC" a wide character and any other. Other characters of the mask are ignored.
bool MatchesCheckMask(QStringView text, QStringView mask, QStringView symbols = kAllSymbols);

}  // namespace widgets

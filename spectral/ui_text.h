#pragma once

#include "spectral/illuminant.h"

#include <QString>
#include <string>

namespace kavenda {

// A filter name from a file, or a message quoting names and fields of one,
// as screen text: UTF-8 where the bytes are valid UTF-8, else read as
// Latin-1 (a file saved in a Western 8-bit code page).
inline QString filterNameText(const std::string& name)
{
    const QString text = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    if (text.contains(QChar::ReplacementCharacter))
        return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
    return text;
}

// An illuminant's CIE code ("D65") as screen text.
inline QString illuminantCodeText(const Illuminant& illuminant)
{
    return QString::fromUtf8(illuminant.code.data(), static_cast<qsizetype>(illuminant.code.size()));
}

}  // namespace kavenda

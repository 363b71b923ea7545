#pragma once

class QByteArray;
class QTextDocument;

namespace kavenda {

// Reads a Rich Text Format file into a document: paragraphs and line breaks,
// tabs, bold, italic, underline, strike-out, font size, font family from the
// font table, text colour from the colour table, paragraph indents and
// alignment, and the usual escapes (\'hh bytes as Windows-1252, \uN Unicode
// with its replacement characters, typographic quotes and dashes). Stylesheets,
// document information, pictures, objects, headers, footers and every
// {\*\...} destination are skipped whole; unknown control words are ignored.
// Reading stops where the outermost group closes.
//
// Malformed input never fails: unbalanced braces, a truncated file, bad
// escapes, out-of-range font or colour numbers and absurd numeric parameters
// are tolerated, groups nested deeper than a fixed limit share their parent's
// formatting, and the time taken is linear in the size of the data.
//
// Returns false when the data is not rich text at all (no leading "{\rtf"); the
// document then holds the data as plain text.
bool readRtf(const QByteArray& data, QTextDocument& document);

}  // namespace kavenda

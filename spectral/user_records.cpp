#include "spectral/user_records.h"

#include "spectral/user_filter_ranges.h"

#include <algorithm>
#include <iterator>

namespace kavenda {
namespace {

// The header of a user file ends with the column of the last wavelength.
constexpr char kLastHeaderField[] = "780";
constexpr std::size_t kRecordValues = kUserRecordFields - 1;

// In a stream of fields a record begins at a name: text that is not a number.
bool isName(const std::string& text)
{
    return text.find_first_not_of(" \t") != std::string::npos && !readWholeNumber(text).isNumber;
}

}  // namespace

UserRecords::UserRecords(FieldReader& fields) : fields_(fields) {}

std::optional<UserRecords::Field> UserRecords::take()
{
    if (!ahead_.empty()) {
        Field field = std::move(ahead_.front());
        ahead_.pop_front();
        return field;
    }
    std::optional<std::string> text = fields_.next();
    if (!text)
        return std::nullopt;
    return Field{std::move(*text), fields_.lastEnd()};
}

void UserRecords::giveBack(std::vector<Field> fields)
{
    ahead_.insert(ahead_.begin(), std::make_move_iterator(fields.begin()), std::make_move_iterator(fields.end()));
}

bool UserRecords::skipHeader()
{
    std::optional<Field> field = take();
    if (!field)
        return false;
    while (field->text != kLastHeaderField) {
        field = take();
        if (!field)
            return true;
    }
    byLine_ = headerEndsItsLine(*field) && firstRecordKeepsToItsLine();
    return true;
}

// Whether nothing but empty fields follows the header's last field on its
// line; they are passed over, as a stream of fields passes over empty fields
// before a name.
bool UserRecords::headerEndsItsLine(const Field& last)
{
    for (FieldEnd end = last.end; end == FieldEnd::comma;) {
        std::optional<Field> field = take();
        if (!field)
            break;
        end = field->end;
        if (!field->text.empty()) {
            giveBack({std::move(*field)});
            return false;
        }
    }
    return true;
}

// Whether the first line after the header that holds any text holds more
// than half of a record's fields (records wrapped over lines hold a few
// dozen at most on a line). Blank lines before it are passed over.
bool UserRecords::firstRecordKeepsToItsLine()
{
    std::vector<Field> line;
    bool text = false;
    for (std::optional<Field> field = take(); field; field = take()) {
        text = text || !field->text.empty();
        const FieldEnd end = field->end;
        line.push_back(std::move(*field));
        const bool lineEnds = end != FieldEnd::comma || line.size() == std::size_t(kUserRecordFields);
        if (lineEnds && !text) {
            line.clear();
            continue;
        }
        if (lineEnds)
            break;
    }
    const std::size_t count = line.size();
    giveBack(std::move(line));
    return 2 * count > std::size_t(kUserRecordFields);
}

std::optional<UserRecordText> UserRecords::next()
{
    return byLine_ ? nextLine() : nextInStream();
}

// The fields of one line; empty fields after a record's last field are not
// counted, as a spreadsheet pads a row to the width of its widest.
std::optional<UserRecordText> UserRecords::nextLine()
{
    for (;;) {
        std::vector<std::string> texts;
        int counted = 0;
        int seen = 0;
        bool text = false;
        bool lineEnded = false;
        for (std::optional<Field> field = take(); field; field = take()) {
            ++seen;
            text = text || !field->text.empty();
            if (seen <= kUserRecordFields) {
                texts.push_back(std::move(field->text));
                counted = seen;
            } else if (!field->text.empty()) {
                counted = seen;
            }
            if (field->end != FieldEnd::comma) {
                lineEnded = field->end == FieldEnd::line;
                break;
            }
        }
        if (seen == 0)
            return std::nullopt;
        if (!text)
            continue;
        UserRecordText record;
        record.name = std::move(texts.front());
        record.fields = counted;
        if (counted == kUserRecordFields)
            record.values.assign(std::make_move_iterator(texts.begin() + 1), std::make_move_iterator(texts.end()));
        else if (counted > kUserRecordFields)
            record.shape = UserRecordText::Shape::more;
        else
            record.shape = lineEnded ? UserRecordText::Shape::fewer : UserRecordText::Shape::cutShort;
        return record;
    }
}

std::optional<UserRecordText> UserRecords::nextInStream()
{
    std::optional<Field> name = take();
    while (name && name->text.empty())
        name = take();
    if (!name)
        return std::nullopt;
    UserRecordText record;
    record.name = std::move(name->text);
    std::vector<Field> values;
    // A blank line is no field of a record; an empty field between commas is.
    FieldEnd previous = name->end;
    while (values.size() < kRecordValues) {
        std::optional<Field> field = take();
        if (!field) {
            record.shape = UserRecordText::Shape::cutShort;
            record.fields = 1 + static_cast<int>(values.size());
            return record;
        }
        const bool blankLine = field->text.empty() && previous != FieldEnd::comma && field->end != FieldEnd::comma;
        previous = field->end;
        if (!blankLine)
            values.push_back(std::move(*field));
    }
    // Empty fields between records are passed over; within a record they
    // are its fields.
    std::vector<Field> empty;
    std::optional<Field> after = take();
    while (after && after->text.empty()) {
        empty.push_back(std::move(*after));
        after = take();
    }
    if (after && !isName(after->text) && !readWholeNumber(record.name).isNumber) {
        empty.push_back(std::move(*after));
        return outOfStep(std::move(record), std::move(values), std::move(empty));
    }
    if (after)
        giveBack({std::move(*after)});
    record.fields = kUserRecordFields;
    for (Field& value : values)
        record.values.push_back(std::move(value.text));
    return record;
}

// A record whose 104 values are followed by a number, not by the next name.
// `after` holds the fields read after its values, up to that number.
UserRecordText UserRecords::outOfStep(UserRecordText record, std::vector<Field> values, std::vector<Field> after)
{
    const auto name = std::find_if(values.begin(), values.end(), [](const Field& field) { return isName(field.text); });
    if (name != values.end()) {
        record.shape = UserRecordText::Shape::fewer;
        record.fields = 1 + static_cast<int>(name - values.begin());
        std::vector<Field> next(std::make_move_iterator(name), std::make_move_iterator(values.end()));
        next.insert(next.end(), std::make_move_iterator(after.begin()), std::make_move_iterator(after.end()));
        giveBack(std::move(next));
        return record;
    }
    record.shape = UserRecordText::Shape::more;
    record.fields = kUserRecordFields + 1;
    for (std::optional<Field> field = take(); field; field = take()) {
        if (isName(field->text)) {
            giveBack({std::move(*field)});
            break;
        }
        record.fields += !field->text.empty();
    }
    return record;
}

}  // namespace kavenda

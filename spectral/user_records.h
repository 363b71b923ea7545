#pragma once

#include "spectral/field_reader.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace kavenda {

// One record of a user filter file: its name and the texts of its other
// fields, as found.
struct UserRecordText {
    enum class Shape {
        whole,     // the name and the 104 values of a record
        cutShort,  // the file ends inside it
        fewer,     // fewer fields than a record has; the next record follows
        more,      // more fields than a record has
    };
    std::string name;
    std::vector<std::string> values;  // nd, Abbe value, density, the transmittances; whole records only
    Shape shape = Shape::whole;
    int fields = 0;  // the fields found, its name included
};

// Splits a user's filter file into records, so that a record with too few or
// too many fields loses only itself and every record after it is read as
// written.
//
// Most files keep one record per line, as a spreadsheet writes them. Such a
// file is known by its header row standing alone on its line (nothing but
// empty fields after its field "780") and its first record holding more than
// half of a record's fields on its line; each line is then one record, and
// blank lines and empty fields after a record's last field are passed over.
//
// A file written otherwise (records wrapped over several lines, or with no
// line breaks) is read as a stream of fields: a record is a name and the
// next 104 fields (blank lines aside), and is closed by the next name, a
// field that is not a number. When the field after a record's 104 values is a number the record
// is out of step: it is one with fewer fields when a name stands among its
// values (the next record begins there), else one with more fields (the next
// record begins at the next name). In a file whose names are numbers the
// record after one named by a number is taken by the count alone.
class UserRecords {
public:
    explicit UserRecords(FieldReader& fields);

    // Passes over the header: every field up to and including the first
    // field "780". False when the file holds no field at all.
    bool skipHeader();

    // The next record, or nothing at the end of the file.
    std::optional<UserRecordText> next();

    bool byLine() const { return byLine_; }

private:
    struct Field {
        std::string text;
        FieldEnd end;
    };

    std::optional<Field> take();
    void giveBack(std::vector<Field> fields);
    bool headerEndsItsLine(const Field& last);
    bool firstRecordKeepsToItsLine();
    std::optional<UserRecordText> nextLine();
    std::optional<UserRecordText> nextInStream();
    UserRecordText outOfStep(UserRecordText record, std::vector<Field> values, std::vector<Field> after);

    FieldReader& fields_;
    std::deque<Field> ahead_;  // fields read ahead and given back, in file order
    bool byLine_ = false;
};

}  // namespace kavenda

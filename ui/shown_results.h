#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <vector>

class QAction;
class QLabel;
class QWidget;

namespace kavenda {

// The results a window shows, as Copy puts them on the clipboard: one
// "caption<TAB>value<TAB>unit" line per result shown, with the texts the
// labels show at that moment (a result without a unit has an empty third
// field). Rows hidden with their panel or on their own are left out. The
// order is the screen's: panel by panel from the top (left first where two
// start level), row by row within a panel, left to right along a row; notes
// follow the results.
//
// Every panel holding results offers the actions given to addPanelAction in
// its context menu, also when the right click falls on one of its results.
class ShownResults : public QObject {
    Q_OBJECT
public:
    // The window's list, made on first use.
    static ShownResults& of(QWidget& window);

    // A row of labels: caption, value and unit.
    void addRow(const QLabel& caption, QWidget& value, const QLabel& unit);
    // A value field under a fixed caption. A field that shows its unit after
    // its number ("53.5 mm", "+0.8%") names that unit: it is copied to the
    // third field, the number alone to the second.
    void addField(const QString& caption, QWidget& value, const QString& unit = QString());
    // A text copied after the results that is not one of them (the options
    // the results were made with), as `text` gives it while `shown` is
    // visible: showNotAvailable leaves it alone.
    void addNote(const QString& caption, const QWidget& shown, std::function<QString()> text);
    void addPanelAction(QAction* action);

    QString text() const;
    // Every result reads "not available" (kNotAvailable), until the window
    // writes it again: after a calculation that gave none.
    void showNotAvailable();

private:
    explicit ShownResults(QWidget& window);

    struct Result {
        std::function<QString()> caption;
        QWidget* value;
        std::function<QString()> unit;
        // A unit the value's own text ends with, left out of the value.
        QString unitInValue;
    };
    struct Note {
        QString caption;
        const QWidget* shown;
        std::function<QString()> text;
    };
    void add(Result result, QWidget& value);

    QWidget& window_;
    std::vector<Result> results_;
    std::vector<Note> notes_;
    std::vector<QWidget*> panels_;
    QList<QAction*> panelActions_;
};

}  // namespace kavenda

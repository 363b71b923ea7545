#pragma once

#include <QLabel>
#include <QRect>
#include <QStringList>

namespace kavenda {

// The settings of a window's options dialog that its numbers depend on,
// named in a small line of the window ("Object at infinity · minimum centre
// automatic · vertex distance 13.50 mm"). Copy puts them after the results
// as "Options Used". When the dialog's close box has put its start-up
// settings back, a highlighted notice of its own says so, until the next
// recalculation; otherwise the notice is hidden.
class OptionsUsedLine : public QLabel {
    Q_OBJECT
public:
    // The line and the notice at their places in their parents (pixels, as
    // twipsRect gives them), in the interface face at points size.
    OptionsUsedLine(QWidget* parent, const QRect& place, QWidget* noticeParent, const QRect& noticePlace,
                    double points);

    // The settings the last calculation used, by their phrases, and whether
    // the dialog has just put its start-up settings back.
    void showSettings(const QStringList& phrases, bool reset);

    // The settings, as Copy and the Details give them.
    const QString& settings() const { return settings_; }
    QLabel* notice() const { return notice_; }

private:
    QString settings_;
    QLabel* notice_;
};

// How Copy and the Details name the settings.
inline constexpr char kOptionsUsedCaption[] = "Options Used";
// What the notice says after the close box put the start-up settings back.
inline constexpr char kOptionsResetNotice[] = "Options reset to start-up settings";

}  // namespace kavenda

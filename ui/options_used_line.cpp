#include "ui/options_used_line.h"

#include "ui/form_builder.h"
#include "ui/shown_results.h"
#include "ui/ui_font.h"

#include <QPalette>

namespace kavenda {
namespace {

// The settings' phrases are joined by a middle dot.
constexpr char kSeparator[] = " \u00b7 ";
// The notice stands out in bold black on a warm yellow, whatever the theme.
const QColor kNoticeYellow(255, 224, 102);

}  // namespace

OptionsUsedLine::OptionsUsedLine(QWidget* parent, const QRect& place, QWidget* noticeParent,
                                 const QRect& noticePlace, double points)
    : QLabel(parent), notice_(new QLabel(kOptionsResetNotice, noticeParent))
{
    setObjectName("lblOptionsUsed");
    setGeometry(place);
    setFont(interfaceFont(points, false));
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setTextColor(*this, kTextNavy);
    ShownResults::of(*window()).addNote(kOptionsUsedCaption, *this, [this] { return settings_; });

    notice_->setObjectName("lblOptionsReset");
    notice_->setGeometry(noticePlace);
    notice_->setFont(interfaceFont(points, true));
    notice_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    notice_->setWordWrap(true);
    notice_->setAutoFillBackground(true);
    QPalette palette = notice_->palette();
    palette.setColor(QPalette::Window, kNoticeYellow);
    palette.setColor(QPalette::WindowText, Qt::black);
    notice_->setPalette(palette);
    notice_->hide();
}

void OptionsUsedLine::showSettings(const QStringList& phrases, bool reset)
{
    settings_ = phrases.join(QString::fromUtf8(kSeparator));
    if (!settings_.isEmpty())
        settings_[0] = settings_[0].toUpper();
    setText(settings_);
    // A screen reader and the tooltip say what the line is.
    const QString named = QString(kOptionsUsedCaption) + ": " + settings_;
    setAccessibleName(named);
    setToolTip(named);
    notice_->setVisible(reset);
}

}  // namespace kavenda

/*
 * Builds a Qt status bar from a message label, a progress bar and a row of numbered panes. Index 0
 * means the message label and index n means panes_[n - 1], a rule that SetPaneText and PaneText
 * share. SetPanes deletes the old row before it builds the new one, so pane texts must be set
 * again after it.
 */
#include "platform/ui/status_bar.h"

#include <QFontMetrics>
#include <QLabel>
#include <QProgressBar>

namespace platform::ui {

StatusBar::StatusBar(QWidget* parent) : QStatusBar(parent) {
  message_ = new QLabel(this);
  message_->setObjectName("pane0");
  addWidget(message_, 1);
  progress_ = new QProgressBar(this);
  progress_->setRange(0, 100);
  progress_->setTextVisible(false);
  progress_->setMaximumWidth(160);
  progress_->setVisible(false);
  addWidget(progress_);
}

void StatusBar::SetPanes(const std::vector<QString>& widestTexts) {
  for (QLabel* l : panes_) {
    // removeWidget only hides the label and takes it out of the layout; the delete frees it.
    removeWidget(l);
    delete l;
  }
  panes_.clear();
  for (const QString& widest : widestTexts) {
    auto* l = new QLabel(this);
    l->setObjectName(QStringLiteral("pane%1").arg(panes_.size() + 1));
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setAlignment(Qt::AlignCenter);
    l->setMinimumWidth(QFontMetrics(l->font()).horizontalAdvance(widest) + 8);
    addPermanentWidget(l);
    panes_.push_back(l);
  }
}

void StatusBar::SetPaneText(int index, const QString& text) {
  // With two panes, index 2 sets panes_[1], while 3 and -1 are ignored.
  if (index == 0)
    message_->setText(text);
  else if (index > 0 && index <= static_cast<int>(panes_.size()))
    panes_[index - 1]->setText(text);
}

QString StatusBar::PaneText(int index) const {
  if (index == 0) return message_->text();
  if (index > 0 && index <= static_cast<int>(panes_.size())) return panes_[index - 1]->text();
  return {};
}

void StatusBar::ShowProgress(bool show) { progress_->setVisible(show); }
void StatusBar::SetProgressRange(int low, int high) { progress_->setRange(low, high); }
void StatusBar::SetProgress(int position) { progress_->setValue(position); }

}  // namespace platform::ui

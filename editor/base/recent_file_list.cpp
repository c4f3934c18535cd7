/*
 * Holds the recently used paths in memory, newest first, between the profile and the File menu.
 * ReadList fills the list from the numbered values, Add and Remove change only the memory, and
 * WriteList carries those changes into the profile. MenuText shortens a copy for display and
 * leaves the stored path as it is.
 */
#include "editor/base/recent_file_list.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "platform/ui/profile.h"

namespace editor {

namespace {

constexpr char kSection[] = "Recent File List";
// Longer paths show their first folder, "..." and the file's name.
constexpr int kLongestShownPath = 40;

std::string Entry(int index) { return "File" + std::to_string(index + 1); }

// "/home/user/translations/drafts/contracts/letter.txt" (51 characters) becomes
// "/home/.../letter.txt". The search for the folder's end starts at 1, so a leading separator is
// not taken for it.
QString ShownPath(const std::string& path) {
  const QString full = QDir::toNativeSeparators(QString::fromLocal8Bit(path));
  if (full.size() <= kLongestShownPath) return full;
  const QString name = QFileInfo(full).fileName();
  const int firstFolderEnd = full.indexOf(QDir::separator(), 1);
  if (firstFolderEnd <= 0 || firstFolderEnd + 4 + name.size() >= full.size()) return full;
  return full.left(firstFolderEnd + 1) + QStringLiteral("...") + QDir::separator() + name;
}

}  // namespace

void CRecentFileList::ReadList(const platform::ui::Profile& profile) {
  files_.clear();
  for (int i = 0; i < size_; ++i) {
    const std::string path = profile.GetString(kSection, Entry(i), "");
    // Skipped values leave no gap: "a", "", "b", "a" gives a, b.
    if (!path.empty() && std::find(files_.begin(), files_.end(), path) == files_.end())
      files_.push_back(path);
  }
}

void CRecentFileList::WriteList(platform::ui::Profile& profile) const {
  for (int i = 0; i < size_; ++i) {
    if (i < static_cast<int>(files_.size()))
      profile.WriteString(kSection, Entry(i), files_[i]);
    else if (profile.Has(kSection, Entry(i)))
      profile.DeleteEntry(kSection, Entry(i));
  }
}

void CRecentFileList::Add(const std::string& path) {
  if (path.empty() || size_ <= 0) return;
  // Removing the path first keeps it from standing twice.
  files_.erase(std::remove(files_.begin(), files_.end(), path), files_.end());
  files_.insert(files_.begin(), path);
  if (static_cast<int>(files_.size()) > size_) files_.resize(size_);
}

void CRecentFileList::Remove(int index) {
  if (index >= 0 && index < static_cast<int>(files_.size())) files_.erase(files_.begin() + index);
}

QString CRecentFileList::MenuText(int index) const {
  if (index < 0 || index >= static_cast<int>(files_.size())) return {};
  QString shown = ShownPath(files_[index]);
  // A "&" of the path is text, not an access key.
  shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
  // The path goes in last, so a "%1" in it is not taken for a placeholder.
  return QStringLiteral("&%1 %2").arg(index + 1).arg(shown);
}

}  // namespace editor

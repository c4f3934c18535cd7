// The line tests of a build, for its editor view: the E-to-J build's view derives from
// BuildLineTests<its base, Direction::kEToJ>, the J-to-E build's from the same with kJToE.
#pragma once

#include <string>
#include <string_view>

#include "editor/base/line_model.h"

namespace editor {

template <class Base, Direction kDirection>
class BuildLineTests : public Base {
 public:
  using Base::Base;

  static const LineModel& Lines() {
    static const LineModel lines(kDirection);
    return lines;
  }

  bool LacksSentenceEnd(std::string_view line) const override { return Lines().LacksSentenceEnd(line); }
  bool IsPairLine(std::string_view line) const override { return Lines().IsPairLine(line); }
  bool IsSourceLine(std::string_view line) const override { return Lines().IsSourceLine(line); }
  bool IsTargetLine(std::string_view line) const override { return Lines().IsTargetLine(line); }
  void StripSourcePrefix(std::string& line) const override { Lines().StripSourcePrefix(line); }
  void StripTargetPrefix(std::string& line) const override { Lines().StripTargetPrefix(line); }
};

}  // namespace editor

// The exceptions that end an analysis early. Empty classes, thrown by value and caught by type:
// the driver turns a cancellation into a status code and a size limit into the quick path.
#pragma once

namespace ej {

/// Common base of the three cancellations; never thrown itself.
class CancelException {};
/// The progress callback answered that the user cancelled.
class UserCancelException : public CancelException {};
/// The progress callback answered that the system cancelled.
class SystemCancelException : public CancelException {};
/// The progress callback asked for the quick path while the sentence had not yet taken it.
class QuickTransCancelException : public CancelException {};

/// A size limit of the analysis was passed (a cell's feature store, the chart's edge counts, a
/// scratch request larger than a block, the fallback tree's fragments, a matcher's depth).
class HitLimitException {};

}  // namespace ej

// Thrown by the ends of a chain when the job has been told to stop; the job reports it as a
// cancellation by the user.
#pragma once

#include <stdexcept>

namespace ej {

class UserCanceledException : public std::runtime_error {
 public:
  UserCanceledException() : std::runtime_error("translation cancelled by the user") {}
};

}  // namespace ej

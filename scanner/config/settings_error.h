#pragma once
// Failures of the settings store and of the start-up and Explorer entries:
// a key that cannot be opened or written, a value of the wrong type. The
// text names the key and value so that the error box tells the user where.

#include <stdexcept>

namespace sg {

class SettingsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace sg

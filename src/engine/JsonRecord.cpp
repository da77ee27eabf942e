#include "engine/JsonRecord.h"

#include <charconv>
#include <cmath>

namespace engine {

double ShortestFloatAsDouble(float value) {
  if (!std::isfinite(value)) return static_cast<double>(value);
  // The shortest decimal that reads back as this float, read as a double: the JSON writer
  // then prints that same short decimal.
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof(buf), value);
  double out = static_cast<double>(value);
  std::from_chars(buf, res.ptr, out);
  return out;
}

}  // namespace engine

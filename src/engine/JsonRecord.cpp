#include "engine/JsonRecord.h"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/BoundedJson.h"
#include "engine/Log.h"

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

namespace json_detail {

void ReportRefused(std::string_view key, const Json& value, const char* expected) {
  LogError("JSON field '" + std::string(key) + "': " + DescribeJson(value) + " is not " + expected +
           "; the default is kept");
}

}  // namespace json_detail

}  // namespace engine

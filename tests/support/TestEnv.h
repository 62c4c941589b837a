#pragma once

#include <string>

namespace testenv {

/// The folder of this test program's run (removed when the run ends), with a trailing "/".
const std::string& tempRoot();
/// A new empty folder under tempRoot(), with a trailing "/".
std::string freshDir(const std::string& name);

}  // namespace testenv

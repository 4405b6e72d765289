// SPDX-License-Identifier: GPL-3.0-or-later
// A count as the user reads it: "1 patch", "2 patches", "0 patches".
#pragma once

#include <string>
#include <string_view>

std::string counted(long long count, std::string_view one, std::string_view many);

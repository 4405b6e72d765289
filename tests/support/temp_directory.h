// SPDX-License-Identifier: GPL-3.0-or-later
// A fresh empty directory made current for the life of a test, removed afterwards.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TempDirectory {
  public:
    TempDirectory();
    ~TempDirectory();
    const std::string& path() const { return path_; }

  private:
    std::string path_;
    std::string previous_;
};

using Bytes = std::vector<std::uint8_t>;

// Whole-file helpers for arranging and checking files around the code under test.
void writeFileBytes(const std::string& name, const Bytes& bytes);
Bytes readFileBytes(const std::string& name); // empty when missing
bool fileExists(const std::string& name);

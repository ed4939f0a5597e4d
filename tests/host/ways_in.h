#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/file_system.h"

namespace answerbook {

// Every way the program reaches a file by its path, for every host's file
// layer: the three opens of a slot, and the end of a file read and cut by
// the take-back of a failed click.
inline const std::vector<std::pair<const char*, std::function<void(FileSystem&, const std::string&)>>> kWaysIn = {
    {"append", [](FileSystem& f, const std::string& p) { f.open(p, OpenMode::Append); }},
    {"write", [](FileSystem& f, const std::string& p) { f.open(p, OpenMode::Write); }},
    {"read", [](FileSystem& f, const std::string& p) { f.open(p, OpenMode::Read); }},
    {"tail", [](FileSystem& f, const std::string& p) { f.tail(p, 2); }},
    {"cut", [](FileSystem& f, const std::string& p) { f.cutOff(p, "x\r\n"); }},
};

}  // namespace answerbook

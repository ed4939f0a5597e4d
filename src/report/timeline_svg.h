#pragma once

#include <string>

#include "report/student_record.h"

namespace answerbook::report {

// A student's runs drawn one under the other on a scale of minutes from
// each run's start: each problem a band from the entry before it to its
// last entry, each entry a mark (a circle for a response, a diamond for a
// note), marks with a finding in red. Every mark carries class "mark".
void appendTimeline(std::string& html, const StudentRecord& record);

}  // namespace answerbook::report

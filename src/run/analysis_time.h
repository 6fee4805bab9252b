// The date and time that a problem's report header shows.
#ifndef KELDAN_RUN_ANALYSIS_TIME_H
#define KELDAN_RUN_ANALYSIS_TIME_H

namespace keldan {

struct AnalysisTime {
  int Year = 0;    // four-digit year
  int Month = 0;   // 1 to 12; 0 when no clock could be read
  int Day = 0;     // day of the month
  int Hour = 0;    // 0 to 23
  int Minute = 0;  // 0 to 59
  int Second = 0;  // 0 to 60
};

// The local clock, or, when SOURCE_DATE_EPOCH holds a count of seconds, that
// instant in UTC, so that reports of a build or a test can be reproduced.
AnalysisTime currentAnalysisTime();

}  // namespace keldan

#endif

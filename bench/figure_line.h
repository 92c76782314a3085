#pragma once
// A cost figure beside its floor, what it is measured against, as one line
// a bench prints when given --figures, and as the row of a Markdown table
// that cost_bench makes of all of them:
//   figure<TAB>name<TAB>measured<TAB>floor<TAB>unit<TAB>floor's name<TAB>
//   most ratio<TAB>most measured
// A goal of 0 is none; a figure may have a goal on its ratio, on its
// measured value, both or neither.
#include <cmath>
#include <cstdio>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace bench {

struct Figure {
  std::string name;
  double measured = 0;
  double floor = 0;
  std::string unit;  // of both values: "ms", "MB", "% of a core", ...
  std::string floor_name;
  double most_ratio = 0;     // measured / floor at most this
  double most_measured = 0;  // measured at most this
};

inline constexpr const char* kFigureTag = "figure";

// A bench's own arguments after a leading --figures, which asks for the
// figure lines alone; whether it was given.
inline bool figures_only(int& argc, char**& argv) {
  if (argc > 1 && std::string(argv[1]) == "--figures") {
    argv[1] = argv[0];
    ++argv;
    --argc;
    return true;
  }
  return false;
}

// 100000 as 100,000.
inline std::string counted(long n) {
  std::string digits = std::to_string(n);
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) {
    digits.insert(static_cast<std::size_t>(at), ",");
  }
  return digits;
}

inline double kb_as_mb(long kb) { return static_cast<double>(kb) / 1024.0; }

inline std::string figure_line(const Figure& f) {
  std::ostringstream line;
  line.precision(17);
  line << kFigureTag << '\t' << f.name << '\t' << f.measured << '\t' << f.floor << '\t' << f.unit
       << '\t' << f.floor_name << '\t' << f.most_ratio << '\t' << f.most_measured;
  return line.str();
}

inline void print_figure(const Figure& f) { std::printf("%s\n", figure_line(f).c_str()); }

inline std::optional<Figure> parse_figure(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string field; std::getline(in, field, '\t');) {
    fields.push_back(field);
  }
  if (fields.size() != 8 || fields[0] != kFigureTag) {
    return std::nullopt;
  }
  try {
    return Figure{fields[1], std::stod(fields[2]), std::stod(fields[3]), fields[4],
                  fields[5], std::stod(fields[6]), std::stod(fields[7])};
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

inline double ratio_of(const Figure& f) { return f.floor > 0 ? f.measured / f.floor : 0.0; }

// Whether the figure meets its goals; nothing when it has none.
inline std::optional<bool> met(const Figure& f) {
  if (f.most_ratio <= 0 && f.most_measured <= 0) {
    return std::nullopt;
  }
  const bool ratio_met = f.most_ratio <= 0 || (f.floor > 0 && ratio_of(f) <= f.most_ratio);
  const bool measured_met = f.most_measured <= 0 || f.measured <= f.most_measured;
  return ratio_met && measured_met;
}

// Two decimals below 10, one above: 0.41 ms, 18.1 MB, 2.16 % of a core.
inline std::string shown(double value, const std::string& unit) {
  char text[64];
  std::snprintf(text, sizeof text, std::fabs(value) < 10 ? "%.2f" : "%.1f", value);
  return unit.empty() ? text : std::string(text) + " " + unit;
}

// A goal as it is written: 1.5 x, 20 MB.
inline std::string goal_shown(double value, const std::string& unit) {
  char text[64];
  std::snprintf(text, sizeof text, "%g", value);
  return unit.empty() ? text : std::string(text) + " " + unit;
}

inline std::string goal_of(const Figure& f) {
  std::string goal;
  if (f.most_ratio > 0) {
    goal = "at most " + goal_shown(f.most_ratio, "x");
  }
  if (f.most_measured > 0) {
    goal += (goal.empty() ? "at most " : ", at most ") + goal_shown(f.most_measured, f.unit);
  }
  return goal;
}

// figure | measured | floor | ratio | goal | met
inline std::string markdown_row(const Figure& f) {
  const std::optional<bool> is_met = met(f);
  return "| " + f.name + " | " + shown(f.measured, f.unit) + " | " + shown(f.floor, f.unit) + " (" +
         f.floor_name + ") | " + (f.floor > 0 ? shown(ratio_of(f), "x") : "") + " | " + goal_of(f) +
         " | " + (is_met ? (*is_met ? "yes" : "no") : "") + " |";
}

inline const char* markdown_head() {
  return "| figure | measured | floor | ratio | goal | met |\n|---|---|---|---|---|---|";
}

}  // namespace bench

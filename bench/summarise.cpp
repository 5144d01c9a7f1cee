// The benchmarks' figures, for those written as scripts (bench/web/
// page_bench.mjs, gnome_start.sh): the same medians, spreads and ratios that
// the C++ benchmarks print through stats.h, from samples on standard input
// (numbers separated by blanks, one line per series).
//   summarise spread                 one series -> "median …, IQR …, min-max … (n=…)"
//   summarise median                 one series -> its median, as the spread writes it
//   summarise ratio WHAT UNIT        the game's series, then the floor's -> RATIO lines
//   summarise reference WHAT UNIT    a reference's series, then the floor's -> REFERENCE lines
//   summarise quotient               two series -> the first's median over the second's, "%.2f"
#include "stats.h"

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<double> readSeries(std::istream& in)
{
    std::string line;
    std::getline(in, line);
    std::istringstream values(line);
    std::vector<double> series;
    for (double value; values >> value;)
        series.push_back(value);
    return series;
}

int usage()
{
    std::cerr << "usage: summarise spread | median | quotient | ratio WHAT UNIT | reference WHAT UNIT\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return usage();
    const std::string mode = argv[1];
    const std::vector<double> first = readSeries(std::cin);
    if (mode == "spread" && argc == 2) {
        std::printf("%s\n", bench::spread(first).c_str());
    } else if (mode == "median" && argc == 2) {
        std::printf("%.3g\n", bench::median(first));
    } else if (mode == "quotient" && argc == 2) {
        std::printf("%.2f\n", bench::median(first) / bench::median(readSeries(std::cin)));
    } else if (mode == "ratio" && argc == 4) {
        bench::printRatio(argv[2], argv[3], first, readSeries(std::cin));
    } else if (mode == "reference" && argc == 4) {
        bench::printReference(argv[2], argv[3], first, readSeries(std::cin));
    } else {
        return usage();
    }
    return 0;
}

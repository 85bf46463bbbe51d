// The process's memory as the benchmarks report it (Linux): the resident set now, its peak,
// and forgetting the peak so that a benchmark's own is measured apart from its set-up's.
#pragma once

#include <fstream>
#include <malloc.h>
#include <string>

namespace torka::bench {

// A line of /proc/self/status ("VmRSS:", "VmHWM:") in megabytes.
inline double StatusEmMB(const char* campo)
{
    const std::string prefixo(campo);
    std::ifstream status("/proc/self/status");
    for (std::string linha; std::getline(status, linha);)
        if (linha.rfind(prefixo, 0) == 0)
            return std::stod(linha.substr(prefixo.size())) / 1024.0;
    return 0;
}

inline double ResidenteEmMB() { return StatusEmMB("VmRSS:"); }
inline double PicoEmMB() { return StatusEmMB("VmHWM:"); }

// The peak from here on: the memory freed is given back first.
inline void EsquecePico()
{
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

} // namespace torka::bench
